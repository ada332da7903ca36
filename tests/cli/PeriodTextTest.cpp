// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PeriodText.h"

#include <gtest/gtest.h>

namespace glint {
namespace {

// Checks the two text readers behind a period: points in time, taken relative to a given "now",
// and durations in days, hours and minutes. Each test runs a table of accepted texts and then a
// list of refused ones. Passing the clock value in keeps the expected dates fixed.
TEST(PeriodText, ReadsNowTodayYesterdayAndIsoDates) {
    const COleDateTime now(2024, 3, 1, 13, 45, 10);  // the day after a leap day
    const struct {
        const char* text;
        COleDateTime expected;
    } cases[] = {
        {"now", now},
        {"today", COleDateTime(2024, 3, 1, 0, 0, 0)},
        {"yesterday", COleDateTime(2024, 2, 29, 0, 0, 0)},
        {"2001-03-07 12:00", COleDateTime(2001, 3, 7, 12, 0, 0)},
    };
    for (const auto& c : cases) {
        const std::optional<COleDateTime> value = ParsePeriodPoint(c.text, now);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.expected) << c.text;
    }
    // One day back from 1 January must cross both the month and the year.
    EXPECT_EQ(ParsePeriodPoint("yesterday", COleDateTime(2025, 1, 1, 0, 0, 0)),
              COleDateTime(2024, 12, 31, 0, 0, 0));
    for (const char* refused : {"Now", "tomorrow", "today ", "", "yesterday 12:00"}) {
        EXPECT_FALSE(ParsePeriodPoint(refused, now).has_value()) << '"' << refused << '"';
    }
}

TEST(PeriodText, ReadsDurationsOfDaysHoursAndMinutes) {
    const struct {
        const char* text;
        double minutes;
    } cases[] = {
        {"6h", 360},      {"90m", 90}, {"2d", 2880},        {"1d12h", 2160},
        {"1d2h3m", 1563}, {"0m", 0},   {"999999m", 999999}, {"1d30m", 1470},
    };
    // The parts add up: 1d2h3m is 1440 + 120 + 3 = 1563 minutes.
    for (const auto& c : cases) {
        const std::optional<COleDateTimeSpan> span = ParseDuration(c.text);
        ASSERT_TRUE(span.has_value()) << c.text;
        // Spans hold fractions of a day as doubles, so the minutes are compared with a tolerance.
        EXPECT_NEAR(span->GetTotalDays() * 1440.0, c.minutes, 1e-6) << c.text;
    }
    // Units must be lower case, go from larger to smaller and appear once; seven digits are
    // refused where six pass.
    for (const char* refused : {"", "6", "h", "6H", "6 h", "-6h", "+6h", "1.5h", "12h1d", "6h6h",
                                "1000000m", "6s", "6hours", "6h "}) {
        EXPECT_FALSE(ParseDuration(refused).has_value()) << '"' << refused << '"';
    }
}

}  // namespace
}  // namespace glint
