// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/PlainStormFigures.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace glint::test {
namespace {

// Works out the storm figures of one frame and the activity counts of a whole period from the raw
// daily files. Both run through ForEachStrike, which reads each day's file afresh, drops strikes
// off the map and hands the rest to a callback with their distance in 2-second units from an
// origin. The callback applies the time limits, and nothing is kept between calls. AgeClassPlainly
// stands apart and works on an age alone.
struct DayStrike {
    int time;  // 2-second units since midnight
    int x;
    int y;
};

// A folder ending in the marker has it replaced by the year: a//year on 7 March 2001 gives
// a/2001/030701.dat. Any other folder is used as it is.
std::string DayFileName(const std::string& folder, const COleDateTime& day, const char* ext) {
    std::string base = folder;
    const std::string marker = "//year";
    if (base.size() >= marker.size() &&
        base.compare(base.size() - marker.size(), marker.size(), marker) == 0) {
        base = base.substr(0, base.size() - marker.size()) + "/" + std::to_string(day.GetYear());
    }
    char name[32];
    std::snprintf(name, sizeof name, "/%02d%02d%02d.%s", day.GetMonth(), day.GetDay(),
                  day.GetYear() % 100, ext);
    return base + name;
}

// Header of 1024 bytes, then blocks of 1024: 170 records of 6 bytes (time, x, y, each 16-bit
// little-endian; all zero is an empty slot) and 4 bytes of trailer.
std::vector<DayStrike> ReadDay(const std::string& folder, const COleDateTime& day) {
    // The extension is tried in both cases. If neither opens, no bytes are read and the day yields
    // no strikes.
    std::ifstream file(DayFileName(folder, day, "dat"), std::ios::binary);
    if (!file) {
        file.open(DayFileName(folder, day, "DAT"), std::ios::binary);
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    std::vector<DayStrike> strikes;
    const auto word = [&](size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    for (size_t block = 1024; block < bytes.size(); block += 1024) {
        for (size_t slot = 0; slot < 170; ++slot) {
            const size_t at = block + slot * 6;
            // A short last block still yields its complete records; only a cut one is dropped.
            if (at + 6 > bytes.size()) {
                break;
            }
            const unsigned time = word(at);
            const int x = static_cast<int16_t>(word(at + 2));
            const int y = static_cast<int16_t>(word(at + 4));
            if (time != 0 || x != 0 || y != 0) {
                strikes.push_back({static_cast<int>(time), x, y});
            }
        }
    }
    return strikes;
}

// Hand-typed: x = 246 + 738 x / 7680 (zoom 0), y = 240 + 720 y / 7680, truncated; halves and
// thirds of that scale for 200 and 300 mi; the map ends at column 492.
bool OnMap(int x, int y, int zoom) {
    // Indexed by zoom, which must be 0 to 2. The divisions below truncate toward zero, so x =
    // -2570 at zoom 0 gives 246 - 246 = 0 and still counts as on the map.
    const int divisor[] = {7680, 15360, 23040};
    const int px = 246 + 738 * x / divisor[zoom];
    const int py = 240 + 720 * y / divisor[zoom];
    return px >= 0 && px <= 492 && py >= 0 && py <= 479;
}

COleDateTime Midnight(const COleDateTime& t) {
    return COleDateTime(t.GetYear(), t.GetMonth(), t.GetDay(), 0, 0, 0);
}

// Each on-map strike of the days from `first` to `last` with its distance in 2-second units
// after `origin` (a day and a time in units).
template <class Visit>
void ForEachStrike(const ExportSettings& settings, const COleDateTime& first,
                   const COleDateTime& last, const COleDateTime& originDay, int originUnit,
                   Visit visit) {
    // Starting at midnight makes sure the last day is visited: stepping from 23:00 would pass a
    // last time of 01:00 on the next day.
    for (COleDateTime day = Midnight(first); day.GetOleDate() <= last.GetOleDate();
         day = day + COleDateTimeSpan(1, 0, 0, 0)) {
        const auto dayOffset = std::lround((day - originDay).GetTotalDays());
        for (const DayStrike& strike : ReadDay(settings.dataDirectory, day)) {
            if (OnMap(strike.x, strike.y, settings.zoom)) {
                // With an origin of 01:00 (unit 1800), a strike at 23:30 the day before (unit
                // 42300) gives -43200 + 42300 - 1800 = -2700, 90 minutes earlier.
                visit(dayOffset * 43200L + strike.time - originUnit, strike);
            }
        }
    }
}

int UnitOf(const COleDateTime& t) {
    return (t.GetHour() * 3600 + t.GetMinute() * 60 + t.GetSecond()) / 2;
}

// Sectors of 45 degrees around N, NE, ...: compare against tan(22.5) and tan(67.5).
std::string CompassPoint(int x, int y) {
    if (x == 0 && y == 0) {
        return "";
    }
    const double east = x;
    // y grows southward, as rows do on the map.
    const double north = -y;
    const double t = std::tan(22.5 * 3.14159265358979323846 / 180.0);
    if (std::fabs(east) < std::fabs(north) * t) {
        return north > 0 ? "N" : "S";
    }
    if (std::fabs(north) < std::fabs(east) * t) {
        return east > 0 ? "E" : "W";
    }
    return std::string(north > 0 ? "N" : "S") + (east > 0 ? "E" : "W");
}

}  // namespace

PlainFigures StormFiguresPlainly(const ExportSettings& settings, const COleDateTime& frameTime) {
    PlainFigures figures;
    const int persistence = settings.persistenceMinutes;
    const int64_t window = persistence * 30L;
    const int rateMinutes = persistence < 10 ? persistence : 10;
    int64_t recent = 0;
    double nearest = 1e300;
    int64_t nearestAge = 0;
    // The extra minute can only add an earlier day to the files read; the age test below decides
    // what counts.
    ForEachStrike(settings, frameTime - COleDateTimeSpan(0, 0, persistence + 1, 0), frameTime,
                  Midnight(frameTime), UnitOf(frameTime), [&](int64_t since, const DayStrike& s) {
                      const int64_t age = -since;
                      if (age < 0 || age > window) {
                          return;
                      }
                      ++figures.strikes;
                      // Strictly less, so ten minutes span exactly 300 units, ages 0 to 299,
                      // whereas the window above includes both of its ends.
                      if (age < rateMinutes * 30L) {
                          ++recent;
                      }
                      const double distance = std::hypot(s.x, s.y);
                      if (distance < nearest || (distance == nearest && age <= nearestAge)) {
                          nearest = distance;
                          nearestAge = age;
                          // 100 miles at the outermost ring, 236 rows of 720/7680 offset units.
                          const double miles = distance * 720.0 / 7680.0 * 100.0 / 236.0;
                          // An offset distance of 2560 makes 240 rows, 101.7 miles and so 102, or
                          // 163 with units 1.
                          figures.nearestDistance = static_cast<int>(
                              std::lround(settings.units == 1 ? miles * 1.6 : miles));
                          figures.nearestBearing = CompassPoint(s.x, s.y);
                      }
                  });
    // With persistence 0 the rate stays empty, which also avoids dividing by zero. 25 strikes in
    // 10 minutes round to 3.
    if (rateMinutes > 0) {
        figures.ratePerMinute =
            static_cast<int64_t>(std::floor(static_cast<double>(recent) / rateMinutes + 0.5));
    }
    return figures;
}

std::array<uint32_t, 140> ActivityPlainly(const ExportSettings& settings) {
    std::array<uint32_t, 140> counts{};
    const int start = UnitOf(settings.startTime);
    const COleDateTime startDay = Midnight(settings.startTime);
    // The 1 counts the end unit itself. 23:00 to 01:00 gives 43200 + 1800 - 41400 + 1 = 3601
    // units, so the last, 3600, lands in part 3600 * 140 / 3601 = 139 and the index stays inside
    // the array.
    const int64_t length =
        std::lround((Midnight(settings.endTime) - startDay).GetTotalDays()) * 43200L +
        UnitOf(settings.endTime) - start + 1;
    ForEachStrike(settings, startDay, settings.endTime, startDay, start,
                  [&](int64_t since, const DayStrike&) {
                      if (since >= 0 && since < length) {
                          ++counts[static_cast<size_t>(since * 140 / length)];
                      }
                  });
    return counts;
}

int AgeClassPlainly(int64_t ageUnits, int persistenceMinutes, int classes) {
    const double classUnits = persistenceMinutes * 30.0 / classes;
    int found = 0;
    // Ages past the window stay in the last class. With 60 minutes and 5 classes each is 360 units
    // long: age 359 is class 0, age 360 is class 1.
    while (found + 1 < classes && ageUnits >= (found + 1) * classUnits) {
        ++found;
    }
    return found;
}

}  // namespace glint::test
