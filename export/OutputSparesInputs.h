// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exportsettings/ExportSettings.h"
#include "io/Status.h"

namespace glint {

// Fails, saying why, when the export file of `settings` must not be written: it is the
// background map of the chosen range or a daily file the export reads, which the export would
// destroy. Files are compared as files, through links and other spellings of a path. Every
// front end asks before it creates the file.
[[nodiscard]] Status CheckOutputSparesInputs(const ExportSettings& settings);

}  // namespace glint
