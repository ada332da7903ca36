// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

#include "exportsettings/ExportSettings.h"

namespace glint {

// Why the export file of `settings` must not be written: it is the background map of the
// chosen range or a daily file the export reads, which the export would destroy. Files are
// compared as files, through links and other spellings of a path. Empty when the export file
// is neither, or does not exist yet. Both front ends ask before they create the file.
std::optional<std::string> CheckOutputSparesInputs(const ExportSettings& settings);

}  // namespace glint
