// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>

#include "exportsettings/ExportSettings.h"
#include "exportsettings/SettingsLimits.h"

namespace glint {

// What the options take besides the limits of exportsettings/SettingsLimits.h, shared by the help
// and the checks. The names are indexed by the field's value.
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
// The option of a field of each range, with that range's limit.
template <typename Option, typename Limit>
constexpr std::array<Option, RangeCount> PerRange(const char* name,
                                                  const std::array<Limit, RangeCount>& limits) {
    return {{{name, limits[0]}, {name, limits[1]}, {name, limits[2]}}};
}
inline constexpr auto MapOptions = PerRange<TextOption>("--map", Limits.mapFile);
inline constexpr IntegerOption IterationsOption{"--iterations", Limits.iterations};
inline constexpr IntegerOption PersistenceOption{"--persistence", Limits.persistenceMinutes};
inline constexpr IntegerOption RateOption{"--rate", Limits.rateMinutesPerSecond};
inline constexpr IntegerOption FrameDelayOption{"--frame-delay", Limits.frameDelay};
inline constexpr IntegerOption LastFrameDelayOption{"--last-frame-delay", Limits.lastFrameDelay};
inline constexpr auto RingsOptions = PerRange<IntegerOption>("--rings", Limits.ringCount);
inline constexpr IntegerOption WorkersOption{"--workers", {0, 256}};
// Besides its limit, 0 switches age colours off.
inline constexpr IntegerOption AgeClassesOption{"--age-classes", Limits.ageClasses};

}  // namespace glint
