// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/StrikeWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace glint {
namespace {

// Checks how a time window is split into one scan per day, with bounds in 2-second units of that
// day. PlanWindowScans gives the frame's day first, then the day the window starts in, then the
// days between in ascending order. Expected and actual scans are both turned into text by
// Describe, so a mismatch shows dates and bounds. A table covers the edges, and random windows are
// held against a rule computed separately in the test.
constexpr int32_t Whole = INT32_MIN;  // lower bound of a day read whole
constexpr int32_t None = -99999999;   // no upper bound

// Plain numbers let a table row be written in braces. The second Describe turns None into an
// absent upper bound.
struct ExpectedScan {
    int year, month, day;
    int32_t lower;
    int32_t upper;
};

// Writes an absent upper bound as "-", so it cannot be taken for a number in the comparison.
std::string Describe(const std::vector<DayScan>& scans) {
    std::string text;
    for (const DayScan& scan : scans) {
        text += scan.date.Format("%Y-%m-%d") + " [" + std::to_string(scan.lower) + ", " +
                (scan.upper ? std::to_string(*scan.upper) : "-") + "] ";
    }
    return text;
}

// Goes through DayScan and the other overload, so both sides of a comparison are formatted by the
// same code.
std::string Describe(const std::vector<ExpectedScan>& scans) {
    std::vector<DayScan> converted;
    for (const ExpectedScan& e : scans) {
        DayScan scan;
        scan.date = COleDateTime(e.year, e.month, e.day, 0, 0, 0);
        scan.lower = e.lower;
        if (e.upper != None) {
            scan.upper = e.upper;
        }
        converted.push_back(scan);
    }
    return Describe(converted);
}

struct WindowCase {
    const char* name;
    COleDateTime frameTime;
    int persistenceMinutes;
    std::vector<ExpectedScan> scans;
};

// A unit is minutes of the day * 30 plus seconds / 2. For 00:10 with 30 minutes the upper bound is
// 10 * 30 = 300 and the lower (10 - 30) * 30 = -600, which takes in the day from its start. The
// previous day is read from 23:40 on, 1420 * 30 = 42600.
TEST(StrikeWindow, CoversTheWindowWithOnePassPerDay) {
    const WindowCase cases[] = {
        {"persistence 0 reads the frame's own unit",
         COleDateTime(2001, 3, 7, 12, 0, 0),
         0,
         {{2001, 3, 7, 21600, 21600}}},
        {"12:00:01 shares the unit of 12:00:00",
         COleDateTime(2001, 3, 7, 12, 0, 1),
         0,
         {{2001, 3, 7, 21600, 21600}}},
        {"59 seconds count 29 units",
         COleDateTime(2001, 3, 7, 23, 59, 59),
         1,
         {{2001, 3, 7, 43169, 43199}}},
        {"a window within the day",
         COleDateTime(2001, 3, 7, 12, 0, 0),
         30,
         {{2001, 3, 7, 20700, 21600}}},
        {"00:10 with 30 minutes reaches into the previous day",
         COleDateTime(2001, 3, 7, 0, 10, 0),
         30,
         {{2001, 3, 7, -600, 300}, {2001, 3, 6, 42600, None}}},
        {"1 January reaches into the previous year",
         COleDateTime(2001, 1, 1, 0, 10, 0),
         30,
         {{2001, 1, 1, -600, 300}, {2000, 12, 31, 42600, None}}},
        {"1 March of a leap year reaches 29 February",
         COleDateTime(2000, 3, 1, 0, 0, 0),
         1,
         {{2000, 3, 1, -30, 0}, {2000, 2, 29, 43170, None}}},
        {"a window ending at midnight",
         COleDateTime(2001, 3, 7, 0, 0, 0),
         1439,
         {{2001, 3, 7, -43170, 0}, {2001, 3, 6, 30, None}}},
        {"exactly one day",
         COleDateTime(2001, 3, 7, 12, 0, 0),
         1440,
         {{2001, 3, 7, -21600, 21600}, {2001, 3, 6, 21600, None}}},
        {"three days read every day between",
         COleDateTime(2001, 3, 7, 12, 0, 0),
         3 * 1440,
         {{2001, 3, 7, -108000, 21600},
          {2001, 3, 4, 21600, None},
          {2001, 3, 5, Whole, None},
          {2001, 3, 6, Whole, None}}},
        {"a negative persistence gives an empty window",
         COleDateTime(2001, 3, 7, 23, 50, 0),
         -30,
         {{2001, 3, 7, 43800, 42900}}},
        {"an invalid frame reads nothing", COleDateTime::Invalid(), 30, {}},
    };
    // Shared by the cases, so each call must replace the scans of the one before; the invalid
    // frame, coming last, must leave the list empty.
    std::vector<DayScan> scans;
    for (const WindowCase& c : cases) {
        PlanWindowScans(c.frameTime, c.persistenceMinutes, scans);
        EXPECT_EQ(Describe(scans), Describe(c.scans)) << c.name;
    }
}

TEST(StrikeWindow, ReadsEveryDayOfAWindowOfAboutAMonth) {
    // The same day of the month at both ends must not hide the days between.
    std::vector<DayScan> scans;
    PlanWindowScans(COleDateTime(2001, 3, 7, 12, 0, 0), 28 * 1440, scans);
    // The frame's day, 7 February where the window starts, and the 27 days from 8 February to 6
    // March.
    ASSERT_EQ(scans.size(), 29u);
    EXPECT_EQ(scans[1].date.Format("%Y-%m-%d"), "2001-02-07");
    EXPECT_EQ(scans[1].lower, 21600);
    EXPECT_EQ(scans.back().date.Format("%Y-%m-%d"), "2001-03-06");
}

// Under a day of persistence the passes are exactly the two of the frame's day and, when the
// day of the month differs, windowStart's day from its own unit on.
TEST(StrikeWindow, MatchesTheTwoPassRuleBelowOneDay) {
    std::mt19937 random(7);
    // OLE dates count days, and this range runs from July 1998 to January 2004. It takes in month
    // ends, year ends and 29 February 2000.
    std::uniform_real_distribution<double> dates(36000.0, 38000.0);
    // Stops at 1439, so a window touches two days at most and the rule below has no days between
    // to deal with.
    std::uniform_int_distribution<int> minutes(0, 1439);
    std::vector<DayScan> scans;
    for (int i = 0; i < 5000; ++i) {
        const COleDateTime frameTime = COleDateTime::FromOleDate(dates(random));
        const int persistence = minutes(random);
        const COleDateTime windowStart = frameTime - COleDateTimeSpan(0, 0, persistence, 0);
        std::vector<ExpectedScan> expected = {
            {frameTime.GetYear(), frameTime.GetMonth(), frameTime.GetDay(),
             (60 * frameTime.GetHour() + frameTime.GetMinute() - persistence) * 30 +
                 frameTime.GetSecond() / 2,
             (60 * frameTime.GetHour() + frameTime.GetMinute()) * 30 + frameTime.GetSecond() / 2}};
        // Comparing the day of the month is enough here: the two dates are at most one day apart,
        // and neighbouring days differ in it.
        if (windowStart.GetDay() != frameTime.GetDay()) {
            expected.push_back({windowStart.GetYear(), windowStart.GetMonth(), windowStart.GetDay(),
                                (60 * windowStart.GetHour() + windowStart.GetMinute()) * 30 +
                                    windowStart.GetSecond() / 2,
                                None});
        }
        PlanWindowScans(frameTime, persistence, scans);
        ASSERT_EQ(Describe(scans), Describe(expected))
            << frameTime.Format("%Y-%m-%d %H:%M:%S") << " persistence " << persistence;
    }
}

}  // namespace
}  // namespace glint
