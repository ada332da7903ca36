// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

#include "engine/ExportProgress.h"
#include "engine/ExportSettings.h"
#include "engine/MessageSink.h"
#include "tests/support/Recorders.h"

namespace glint::test {

// An export of `frames` frames one minute apart from 12:00 on 15 June 2000, 60 minutes of
// persistence, range 100 mi, over the archive in `dataDirectory`.
ExportSettings MinuteFrames(const std::string& dataDirectory, int frames);

// The names in a folder, sorted.
std::vector<std::string> FolderEntries(const std::string& folder);

}  // namespace glint::test
