// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

#include "export/ExportToFile.h"
#include "exportsettings/ExportSettings.h"
#include "reporting/ExportProgress.h"
#include "reporting/MessageSink.h"
#include "tests/support/Recorders.h"

namespace glint::test {

// Exports into `path` the way the front ends do: create the file first, then export into it.
ExportResult ExportToPath(const ExportSettings& settings, const std::string& path,
                          FrameCanvas& canvas, ExportProgress& progress, MessageSink& messages,
                          const ExportOptions& options = {});

// The names in a folder, sorted.
std::vector<std::string> FolderEntries(const std::string& folder);

}  // namespace glint::test
