// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "datetime/COleDateTime.h"

namespace glint {

// One pass over one daily file: the strikes whose time of day (2-second units) lies in
// [lower, upper], both inclusive; no upper bound when `upper` is empty. lower may be negative.
struct DayScan {
    COleDateTime date;
    int32_t lower = 0;
    std::optional<int32_t> upper;
};

// A time of day in 2-second units: (60 h + m) * 30 + s / 2.
int32_t TwoSecondUnit(const COleDateTime& time);

// A time on one clock for every day, in 2-second units since 1 January 1970 at midnight:
// the order and the distance of strike times across midnights. `dayKey` is yyyymmdd.
int64_t StrikeClockUnit(int32_t dayKey, int32_t timeOfDay);
int64_t StrikeClockUnit(const COleDateTime& time);
inline constexpr int64_t UnitsPerDay = 43200;

// The passes that cover the window of `persistenceMinutes` ending at `frameTime`: the frame's
// day up to its own unit, `windowStart`'s day from its unit to the end, and every day in
// between whole. Refills `scans` (kept to reuse its storage); empty for an invalid frame.
void PlanWindowScans(const COleDateTime& frameTime, int persistenceMinutes,
                     std::vector<DayScan>& scans);

}  // namespace glint
