// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "datetime/COleDateTime.h"

namespace glint {

inline constexpr int RangeCount = 3;  // 100, 200 and 300 mi: indexed by `zoom`

// Every user choice of one export, in declaration order. Limits (exportsettings/SettingsLimits.h)
// are enforced by the front ends, never here: a loaded record may hold any value.
struct ExportSettings {
    std::string commentText;    // UTF-8
    std::string dataDirectory;  // UTF-8
    std::string exportFile;     // UTF-8
    int32_t iterations = 0;     // -1 no loop extension, 0 endless
    std::array<std::string, RangeCount> mapFile;
    int32_t persistenceMinutes = 60;
    int32_t rateMinutesPerSecond = 60;
    int32_t zoom = 0;  // 0, 1, 2; -1 when no range button is selected
    COleDateTime startTime = COleDateTime::GetCurrentTime();
    COleDateTime endTime = COleDateTime::GetCurrentTime();
    int32_t frameDelay = 100;      // hundredths of a second
    int32_t lastFrameDelay = 150;  // hundredths of a second
    std::array<int32_t, RangeCount> ringCount{};
    int32_t crosshairs = 0;  // 0 or 1
    int32_t labelRings = 0;  // 0 or 1
    int32_t units = 0;       // 0 miles, 1 kilometres
    int32_t compact = 0;     // 1: later frames hold only the area that changed (smaller file)
    // Extras, all off by default.
    int32_t ageClasses = 0;     // 0 one strike colour; 2-6 colours by age, the newest brightest
    int32_t statistics = 0;     // 1: strike count, rate and nearest strike below the clock
    int32_t activityGraph = 0;  // 1: strikes per interval of the period at the panel's foot

    bool operator==(const ExportSettings&) const = default;
};

}  // namespace glint
