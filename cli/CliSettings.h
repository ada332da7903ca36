// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "cli/CliOptions.h"
#include "export/CreateAnimation.h"
#include "exportsettings/ExportSettings.h"
#include "io/Status.h"

namespace glint {

// Puts the given options into `settings` (and --workers into `exportOptions`); --map and
// --rings go to the range in force after --range; --last sets the start that long before the
// end; "now", "today" and "yesterday" are read against `now`. The first refused value fails
// with a message naming the option and what it accepts. "-o -" leaves `exportFile`.
[[nodiscard]] Status ApplyCliOptions(const CliOptions& options, ExportSettings& settings,
                                     ExportOptions& exportOptions,
                                     const COleDateTime& now = COleDateTime::GetCurrentTime());

// Checks the whole record with the dialog's limits, including values that came from the store
// and no option changed. Fails with a message naming the option of the first value refused.
[[nodiscard]] Status ValidateCliSettings(const ExportSettings& settings);

}  // namespace glint
