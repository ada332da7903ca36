// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>

#include "engine/ExportSettings.h"
#include "engine/SettingsLimits.h"

namespace glint {

// What the options take besides the limits of engine/SettingsLimits.h, shared by the help and
// the checks. The names are indexed by the field's value.
inline constexpr const char* RangeNames[RangeCount] = {"100", "200", "300"};  // --range, miles
inline constexpr const char* UnitNames[] = {"mi", "km"};                      // --units

// An option that sets a limited field, by the name its messages give it.
struct TextOption {
    const char* name;
    TextLimit limit;
};
struct IntegerOption {
    const char* name;
    IntegerLimit limit;
};
inline constexpr TextOption CommentOption{"--comment", Limits.commentText};
inline constexpr TextOption DataDirOption{"--data-dir", Limits.dataDirectory};
inline constexpr TextOption OutputOption{"--output", Limits.exportFile};
inline constexpr std::array<TextOption, RangeCount> MapOptions{{
    {"--map", Limits.mapFile[0]},
    {"--map", Limits.mapFile[1]},
    {"--map", Limits.mapFile[2]},
}};
inline constexpr IntegerOption IterationsOption{"--iterations", Limits.iterations};
inline constexpr IntegerOption PersistenceOption{"--persistence", Limits.persistenceMinutes};
inline constexpr IntegerOption RateOption{"--rate", Limits.rateMinutesPerSecond};
inline constexpr IntegerOption FrameDelayOption{"--frame-delay", Limits.frameDelay};
inline constexpr IntegerOption LastFrameDelayOption{"--last-frame-delay", Limits.lastFrameDelay};
inline constexpr std::array<IntegerOption, RangeCount> RingsOptions{{
    {"--rings", Limits.ringCount[0]},
    {"--rings", Limits.ringCount[1]},
    {"--rings", Limits.ringCount[2]},
}};
inline constexpr IntegerOption WorkersOption{"--workers", {0, 256}};

}  // namespace glint
