// SPDX-License-Identifier: GPL-3.0-or-later
#include "datetime/COleDateTime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace glint {
namespace {

// Checks a date held as a double that counts days from 30 December 1899, with the time of day as
// the fraction. The tests go from calendar components to that number and back, refuse impossible
// components, and cover arithmetic, formatting and the current time. Since fractions of a day are
// rarely exact in binary, several cases show that a value is rounded to whole seconds before it is
// split into components.
struct CalendarCase {
    int year, month, day, hour, minute, second;
    double oleDate;
};

TEST(COleDateTime, MapsComponentsToDaysSince30December1899) {
    const CalendarCase cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},     {1899, 12, 31, 0, 0, 0, 1.0},
        {1899, 12, 29, 6, 0, 0, -1.25},  // before the epoch the time is subtracted
        {1900, 3, 1, 0, 0, 0, 61.0},     // 1900 is no leap year
        {2000, 2, 29, 12, 0, 0, 36585.5}, {2001, 3, 7, 0, 0, 0, 36957.0},
        {2001, 1, 1, 18, 0, 0, 36892.75}, {9999, 12, 31, 0, 0, 0, 2958465.0},
    };
    // For 29 December at 06:00 the day is -1 and the quarter day is taken away as well, giving
    // -1.25 rather than -0.75.
    for (const CalendarCase& c : cases) {
        const COleDateTime date(c.year, c.month, c.day, c.hour, c.minute, c.second);
        ASSERT_TRUE(date.IsValid()) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_DOUBLE_EQ(date.GetOleDate(), c.oleDate) << c.year << "-" << c.month;
        EXPECT_EQ(date.GetYear(), c.year);
        EXPECT_EQ(date.GetMonth(), c.month);
        EXPECT_EQ(date.GetDay(), c.day);
        EXPECT_EQ(date.GetHour(), c.hour);
    }
}

TEST(COleDateTime, RefusesComponentsOutsideTheCalendar) {
    const int invalid[][6] = {
        {2001, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2001, 4, 31, 0, 0, 0},
        {2001, 13, 1, 0, 0, 0}, {2001, 0, 1, 0, 0, 0},  {2001, 1, 0, 0, 0, 0},
        {2001, 1, 1, 24, 0, 0}, {2001, 1, 1, 0, 60, 0}, {2001, 1, 1, 0, 0, 60},
        {10000, 1, 1, 0, 0, 0}, {-1, 1, 1, 0, 0, 0},    {-1, -1, -1, -1, -1, -1},
    };
    for (const auto& c : invalid) {
        const COleDateTime date(c[0], c[1], c[2], c[3], c[4], c[5]);
        EXPECT_FALSE(date.IsValid()) << c[0] << "-" << c[1] << "-" << c[2] << " " << c[3];
        // An invalid date answers -1 from its component getters and an empty string from Format,
        // so callers can read it without checking first.
        EXPECT_EQ(date.GetYear(), -1);
        EXPECT_EQ(date.GetSecond(), -1);
        EXPECT_EQ(date.Format("%H:%M:%S"), "");
    }
    // 2000 is divisible by 400 and therefore a leap year, unlike 1900. Year 0 is accepted while -1
    // is refused.
    EXPECT_TRUE(COleDateTime(2000, 2, 29, 0, 0, 0).IsValid());
    EXPECT_TRUE(COleDateTime(0, 1, 1, 0, 0, 0).IsValid());
}

TEST(COleDateTime, RoundsToTheNearestSecondBeforeSplitting) {
    const COleDateTime noon(2001, 3, 7, 12, 0, 0);
    // Sixty one-second steps in doubles land a hair below 12:01:00.
    COleDateTime t = noon;
    // One second is 1/86400 of a day, which has no exact binary form, so each addition can add a
    // small error.
    for (int i = 0; i < 60; ++i) {
        t = t + COleDateTimeSpan(0, 0, 0, 1);
    }
    EXPECT_EQ(t.Format("%H:%M:%S"), "12:01:00");
    // 0.1 s before midnight rounds up to 00:00:00 on the 7th. Cutting off the fraction instead
    // would show 23:59:59 on the 6th.
    const COleDateTime nearMidnight = COleDateTime::FromOleDate(36957.0 - 0.1 / 86400);
    EXPECT_EQ(nearMidnight.GetDay(), 7);
    EXPECT_EQ(nearMidnight.GetHour(), 0);
    const COleDateTime lateEvening = COleDateTime::FromOleDate(36957.0 + 86399.6 / 86400);
    EXPECT_EQ(lateEvening.GetDay(), 8);  // 23:59:59.6 rounds into the next day
    EXPECT_EQ(lateEvening.GetSecond(), 0);
}

TEST(COleDateTime, SubtractsAndAddsSpansAsDoubles) {
    const COleDateTime start(2000, 12, 31, 23, 50, 0);
    const COleDateTime end(2001, 1, 1, 0, 10, 0);
    EXPECT_NEAR((end - start).GetTotalDays() * 1440, 20.0, 1e-6);
    // Thirty minutes back from 00:10 on 1 January crosses into the previous year.
    const COleDateTime back = end - COleDateTimeSpan(0, 0, 30, 0);
    EXPECT_EQ(back.Format("%Y-%m-%d %H:%M:%S"), "2000-12-31 23:40:00");
    EXPECT_DOUBLE_EQ(COleDateTimeSpan(1, 12, 0, 0).GetTotalDays(), 1.5);
}

TEST(COleDateTime, FormatsTheDirectivesItKnows) {
    const COleDateTime date(2001, 2, 16, 9, 5, 0);
    EXPECT_EQ(date.Format("%H:%M:%S"), "09:05:00");
    // %% gives one percent sign, and an unknown directive such as %q stays in the text as written.
    EXPECT_EQ(date.Format("%d.%m.%y %Y %% %q"), "16.02.01 2001 % %q");
}

TEST(COleDateTime, CurrentTimeIsValidToTheWholeSecond) {
    const COleDateTime now = COleDateTime::GetCurrentTime();
    ASSERT_TRUE(now.IsValid());
    // A whole second times 86400 comes out only nearly whole, hence the tolerance.
    const double seconds = now.GetOleDate() * 86400;
    EXPECT_NEAR(seconds, std::round(seconds), 1e-3);
}

}  // namespace
}  // namespace glint
