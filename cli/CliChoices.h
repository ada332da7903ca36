// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/ExportSettings.h"
#include "engine/SettingsLimits.h"

namespace glint {

// What the options take besides the limits of engine/SettingsLimits.h, shared by the help and
// the checks. The names are indexed by the field's value.
inline constexpr const char* RangeNames[RangeCount] = {"100", "200", "300"};  // --range, miles
inline constexpr const char* UnitNames[] = {"mi", "km"};                      // --units
inline constexpr IntegerLimit WorkersLimit{"--workers", NoDialogId, 0, 256};

}  // namespace glint
