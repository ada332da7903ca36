// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "datetime/COleDateTime.h"
#include "exportsettings/ExportSettings.h"

namespace glint::test {

// The slow, obvious reference for the extras: reads the daily files byte by byte on every
// call, without the archive's reader, and counts with doubles and plain loops.
struct PlainFigures {
    int64_t strikes = 0;
    std::optional<int64_t> ratePerMinute;
    std::optional<int> nearestDistance;
    std::string nearestBearing;
};

// The figures of the window of `settings.persistenceMinutes` ending at `frameTime`: strikes on
// the map of `settings.zoom`, those of the last min(10, persistence) minutes per minute
// (rounded half up; none for persistence 0), the nearest (the newest of equally near ones).
PlainFigures StormFiguresPlainly(const ExportSettings& settings, const COleDateTime& frameTime);

// The strikes on the map in each of 140 equal parts of the period, start and end included.
std::array<uint32_t, 140> ActivityPlainly(const ExportSettings& settings);

// The age class (0 newest) of a strike `ageUnits` 2-second units old among `classes` classes
// over `persistenceMinutes`, found by walking the class ends.
int AgeClassPlainly(int64_t ageUnits, int persistenceMinutes, int classes);

}  // namespace glint::test
