// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/StrikeWindow.h"

#include <algorithm>

namespace glint {
namespace {

// Plans which daily files to scan for a window of strikes, and places dates and times on integer
// clocks of 2-second units. PlanWindowScans writes the frame's own day first, then the window's
// first day, then the whole days between, so the passes are not in date order. Its bounds come
// from TwoSecondUnit and restart at each midnight, while StrikeClockUnit adds the day number so
// that times on different days compare directly.
constexpr int32_t UnitsPerMinute = 30;
constexpr int MinutesPerHour = 60;

COleDateTime Midnight(const COleDateTime& time) {
    return COleDateTime(time.GetYear(), time.GetMonth(), time.GetDay(), 0, 0, 0);
}

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
    // January and February count as the end of the previous year, which puts the leap day last in
    // its year.
    year -= month <= 2 ? 1 : 0;
    // Subtracting 399 makes the division round down for negative years, so yearOfEra stays within
    // 0 to 399.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace

int64_t StrikeClockUnit(int32_t dayKey, int32_t timeOfDay) {
    // The key splits by decimal digits: 20240715 gives 2024, 7 and 15.
    return DaysFromCivil(dayKey / 10000, dayKey / 100 % 100, dayKey % 100) * UnitsPerDay +
           timeOfDay;
}

int64_t StrikeClockUnit(const COleDateTime& time) {
    const int32_t dayKey = (time.GetYear() * 100 + time.GetMonth()) * 100 + time.GetDay();
    return StrikeClockUnit(dayKey, TwoSecondUnit(time));
}

int32_t TwoSecondUnit(const COleDateTime& time) {
    // An odd second shares the unit of the even one before it: 10:15:31 gives 615 * 30 + 15 =
    // 18465.
    return (MinutesPerHour * time.GetHour() + time.GetMinute()) * UnitsPerMinute +
           time.GetSecond() / 2;
}

void PlanWindowScans(const COleDateTime& frameTime, int persistenceMinutes,
                     std::vector<DayScan>& scans) {
    scans.clear();
    if (!frameTime.IsValid()) {
        return;
    }
    const int32_t upper = TwoSecondUnit(frameTime);
    // From the frame's own time of day, not from windowStart: negative before midnight.
    const int64_t lower = static_cast<int64_t>(MinutesPerHour * frameTime.GetHour() +
                                               frameTime.GetMinute() - persistenceMinutes) *
                              UnitsPerMinute +
                          frameTime.GetSecond() / 2;
    // A very long persistence can push the bound below 32 bits; clamped to INT32_MIN it still
    // admits every time of the day.
    const int32_t clampedLower =
        static_cast<int32_t>(std::clamp<int64_t>(lower, INT32_MIN, INT32_MAX));
    scans.push_back({frameTime, clampedLower, upper});

    const COleDateTime windowStart = frameTime - COleDateTimeSpan(0, 0, persistenceMinutes, 0);
    if (!windowStart.IsValid()) {
        return;
    }
    const COleDateTime frameDay = Midnight(frameTime);
    const COleDateTime startDay = Midnight(windowStart);
    if (startDay.GetOleDate() >= frameDay.GetOleDate()) {
        return;  // the window lies within the frame's day (or persistence is negative)
    }
    // A frame at 00:10:00 with persistence 30 scans its own day from -600 to 300 and the day
    // before from 23:40, unit 42600.
    scans.push_back({windowStart, TwoSecondUnit(windowStart), std::nullopt});
    // Whole days in between, so that a persistence of a day or more skips none.
    const COleDateTimeSpan oneDay(1, 0, 0, 0);
    // Stops short of the frame's day, which the first pass already covers; a second pass would
    // count its strikes twice.
    for (COleDateTime day = startDay + oneDay; day.GetOleDate() < frameDay.GetOleDate();
         day = day + oneDay) {
        scans.push_back({day, INT32_MIN, std::nullopt});
    }
}

}  // namespace glint
