// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/SiteText.h"

#include <gtest/gtest.h>

namespace glint {
namespace {

// Runs ParseSite over accepted and refused spellings: two plain decimals around one comma, signs
// and spaces allowed, but no letters, exponents or missing halves.
TEST(SiteText, ReadsLatitudeAndLongitudeInDecimalDegrees) {
    const struct {
        const char* text;
        bool accepted;
        double latitude;
        double longitude;
    } cases[] = {
        {"46.2,6.15", true, 46.2, 6.15}, {" -45.9 , -82 ", true, -45.9, -82},
        {"+10,+20.5", true, 10, 20.5},   {"46.2", false, 0, 0},
        {"46.2;6.15", false, 0, 0},      {"46,2,6,15", false, 0, 0},
        {"46.2N,6.15E", false, 0, 0},    {",6", false, 0, 0},
        {"1e2,3", false, 0, 0},          {"nan,3", false, 0, 0},
        {"46.2,", false, 0, 0},          {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        const auto site = ParseSite(c.text);
        ASSERT_EQ(site.has_value(), c.accepted) << c.text;
        if (site) {
            // Exact equality is intended: the text must give the same double as the literal.
            // Refused cases never get here, so their zeros mean nothing.
            EXPECT_EQ(site->latitude, c.latitude) << c.text;
            EXPECT_EQ(site->longitude, c.longitude) << c.text;
        }
    }
}

}  // namespace
}  // namespace glint
