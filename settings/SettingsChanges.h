// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "exportsettings/ExportSettings.h"

namespace glint {

// `base` with every field that differs between `before` and `after` taken from `after`: the
// user's changes to settings shown as `before`, put onto settings read since.
ExportSettings KeepChanges(const ExportSettings& base, const ExportSettings& before,
                           const ExportSettings& after);

}  // namespace glint
