// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/GshhgReader.h"

#include <gtest/gtest.h>

#include "mapmaker/GshhgFiles.h"

namespace glint {
namespace {

std::string LowResolutionShore() {
    std::string error;
    const std::string path =
        FindGshhgFile(GshhgLayer::Shore, MapResolution::Low, GshhgSearchFolders(), error);
    EXPECT_EQ(error, "");
    return path;
}

// Walking counter-clockwise round a bin from its south-west corner, every end of a shoreline
// of some level switches between inside and outside that level; the corner levels must agree.
// This holds for the whole file only with the corner fields and the side numbers read right.
TEST(GshhgReader, CornerLevelsAgreeWithTheShorelineEndsAlongEveryBin) {
    std::vector<ShoreBin> bins;
    ASSERT_EQ(ReadShoreBins(LowResolutionShore(), {-90, 90, 0, 360}, bins), "");
    ASSERT_EQ(bins.size(), 648u);
    int checked = 0;
    for (const ShoreBin& bin : bins) {
        for (int level = 1; level <= 4; ++level) {
            std::vector<double> ends;
            for (const ShoreSegment& segment : bin.segments) {
                if (segment.level == level && segment.entry != ClosedInBin) {
                    ends.push_back(segment.entry + segment.edgeFraction[0]);
                    ends.push_back(segment.exit + segment.edgeFraction[1]);
                }
            }
            for (int corner = 1; corner < 4; ++corner) {
                int passed = 0;
                for (const double end : ends) {
                    passed += end < corner ? 1 : 0;
                }
                const bool inside = (bin.cornerLevels[0] >= level) != (passed % 2 == 1);
                ASSERT_EQ(inside, bin.cornerLevels[corner] >= level)
                    << "bin at " << bin.west << "," << bin.south << " corner " << corner;
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 648 * 4 * 3);
}

TEST(GshhgReader, OpenShorelinesStartAndEndOnTheirSides) {
    std::vector<ShoreBin> bins;
    // The bin of Lake Geneva: 0-10 degrees east, 40-50 north.
    ASSERT_EQ(ReadShoreBins(LowResolutionShore(), {46, 46.5, 6, 6.5}, bins), "");
    ASSERT_EQ(bins.size(), 1u);
    EXPECT_EQ(bins[0].west, 0);
    EXPECT_EQ(bins[0].south, 40);
    EXPECT_EQ(bins[0].size, 10);
    bool lakeGeneva = false;
    for (const ShoreSegment& segment : bins[0].segments) {
        const GeoPoint& first = segment.points.front();
        lakeGeneva = lakeGeneva ||
                     (segment.level == 2 && segment.entry == ClosedInBin && first.latitude > 46.1 &&
                      first.latitude < 46.6 && first.longitude > 6.1 && first.longitude < 7);
        const auto onSide = [](int side, const GeoPoint& point) {
            switch (side) {
                case South:
                    return point.latitude == 40;
                case East:
                    return point.longitude == 10;
                case North:
                    return point.latitude == 50;
                case West:
                    return point.longitude == 0;
                default:
                    return true;
            }
        };
        EXPECT_TRUE(onSide(segment.entry, first));
        EXPECT_TRUE(onSide(segment.exit, segment.points.back()));
    }
    EXPECT_TRUE(lakeGeneva);
}

TEST(GshhgReader, NamesTheFileItCannotRead) {
    std::vector<ShoreBin> bins;
    const std::string error = ReadShoreBins("/nonexistent/binned_GSHHS_l.nc", {0, 1, 0, 1}, bins);
    EXPECT_NE(error.find("/nonexistent/binned_GSHHS_l.nc"), std::string::npos) << error;
}

}  // namespace
}  // namespace glint
