// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/IsoDateTime.h"

#include <gtest/gtest.h>

namespace glint {
namespace {

struct AcceptedCase {
    const char* text;
    COleDateTime expected;
};

TEST(IsoDateTime, ReadsDatesWithAndWithoutTimes) {
    const AcceptedCase cases[] = {
        {"2001-03-07 12:00:00", COleDateTime(2001, 3, 7, 12, 0, 0)},
        {"2001-03-07T12:00", COleDateTime(2001, 3, 7, 12, 0, 0)},
        {"2001-03-07T23:59:59", COleDateTime(2001, 3, 7, 23, 59, 59)},
        {"2001-03-07 06:05", COleDateTime(2001, 3, 7, 6, 5, 0)},
        {"2001-03-07", COleDateTime(2001, 3, 7, 0, 0, 0)},  // midnight
        {"2000-02-29", COleDateTime(2000, 2, 29, 0, 0, 0)},
        {"9999-12-31 23:59:59", COleDateTime(9999, 12, 31, 23, 59, 59)},
    };
    for (const AcceptedCase& c : cases) {
        const std::optional<COleDateTime> value = ParseIsoDateTime(c.text);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.expected) << c.text;
    }
}

TEST(IsoDateTime, RefusesOtherFormsAndDaysThatDoNotExist) {
    const char* const refused[] = {
        "",
        "2001-3-7",    // ISO wants two digits
        "01-03-07",    // and four for the year
        "07.03.2001",  // a local form
        "2001/03/07",
        "2001-03-07 12",         // hour without minutes
        "2001-03-07T12:00:0",    // one digit of seconds
        "2001-03-07T12:00:00Z",  // zones are not taken: times are local
        "2001-03-07T12:00:00.5",
        "2001-03-07 12:00 ",  // trailing blank
        " 2001-03-07",
        "2001-03-07t12:00",
        "12:00",       // a time alone
        "2001-02-29",  // not a leap year
        "2001-04-31",
        "2001-13-01",
        "2001-00-10",
        "2001-03-00",
        "2001-03-07 24:00",
        "2001-03-07 12:60",
        "2001-03-07 12:00:60",
        "yesterday",
    };
    for (const char* text : refused) {
        EXPECT_FALSE(ParseIsoDateTime(text).has_value()) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace glint
