// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/GshhgReader.h"

#include <gtest/gtest.h>
#include <netcdf.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "mapmaker/GshhgFiles.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

// ASSERT macros need a function that returns void, so a missing file is only recorded here and an
// empty path goes on to the caller. The callers then check the result of the read themselves.
std::string LowResolutionShore() {
    const auto path = FindGshhgFile({GshhgLayer::Shore, MapResolution::Low}, GshhgSearchFolders());
    EXPECT_TRUE(path.has_value());
    return path.value_or("");
}

// Walking counter-clockwise round a bin from its south-west corner, every end of a shoreline
// of some level switches between inside and outside that level; the corner levels must agree.
// This holds for the whole file only with the corner fields and the side numbers read right.
TEST(GshhgReader, CornerLevelsAgreeWithTheShorelineEndsAlongEveryBin) {
    // A cap of radius 180 degrees reaches round the whole earth, so every 10-degree bin is read:
    // 36 columns by 18 rows make 648.
    const auto read = ReadShoreBins(LowResolutionShore(), {0, 0, 180});
    ASSERT_TRUE(read.Ok()) << read.Message();
    const std::vector<ShoreBin>& bins = *read;
    ASSERT_EQ(bins.size(), 648u);
    int checked = 0;
    for (const ShoreBin& bin : bins) {
        for (int level = 1; level <= 4; ++level) {
            std::vector<double> ends;
            for (const ShoreSegment& segment : bin.segments) {
                // A shoreline closed within the bin meets no side, so it has no place on the walk
                // and changes no corner.
                if (segment.level == level && segment.entry != ClosedInBin) {
                    // Side number plus fraction gives a position on the walk, so 1.25 is a quarter
                    // of the way along the east side. This holds only while the sides count
                    // counter-clockwise from 0 at the south and the fractions run the same way.
                    ends.push_back(segment.entry + segment.edgeFraction[0]);
                    ends.push_back(segment.exit + segment.edgeFraction[1]);
                }
            }
            for (int corner = 1; corner < 4; ++corner) {
                int passed = 0;
                for (const double end : ends) {
                    passed += end < corner ? 1 : 0;
                }
                // An odd number of ends passed flips the state of the south-west corner. With that
                // corner outside and ends at 0.4 and 2.7, corners 1 and 2 have passed one end and
                // are inside, while corner 3 has passed two and is outside again.
                const bool inside = (bin.cornerLevels[0] >= level) != (passed % 2 == 1);
                ASSERT_EQ(inside, bin.cornerLevels[corner] >= level)
                    << "bin at " << bin.west << "," << bin.south << " corner " << corner;
                ++checked;
            }
        }
    }
    // The count shows that the loops reached three corners for four levels in each bin, so the
    // test cannot pass by checking nothing.
    EXPECT_EQ(checked, 648 * 4 * 3);
}

TEST(GshhgReader, OpenShorelinesStartAndEndOnTheirSides) {
    // The bin of Lake Geneva: 0-10 degrees east, 40-50 north.
    const auto read = ReadShoreBins(LowResolutionShore(), {46.25, 6.25, 0.2});
    ASSERT_TRUE(read.Ok()) << read.Message();
    const std::vector<ShoreBin>& bins = *read;
    // The cap of 0.2 degrees lies well inside one bin, so a second bin would mean that the choice
    // of bins is too wide.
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
        // The comparisons are exact on purpose: an end that is off its side by a rounding error
        // fails. A closed shoreline has no side and takes the default branch, which accepts it.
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

// The least arc from a place to a 10-degree bin, by trying points every fifth of a degree.
double SampledArcToBin(double latitude, double longitude, double west, double south) {
    constexpr double Radians = 3.14159265358979323846 / 180;
    double least = 180;
    // Fifty steps of 0.2 degrees span the 10 degrees, so both edges and all four corners of the
    // bin are among the points tried.
    for (int i = 0; i <= 50; ++i) {
        for (int j = 0; j <= 50; ++j) {
            const double lat = (south + i * 0.2) * Radians;
            const double lon = (west + j * 0.2) * Radians;
            // This is the spherical law of cosines. The cosine of the longitude difference repeats
            // every 360 degrees, so a cap at 359 needs no special care beside a bin at 0.
            const double cosine =
                std::sin(latitude * Radians) * std::sin(lat) +
                std::cos(latitude * Radians) * std::cos(lat) * std::cos(longitude * Radians - lon);
            // Rounding can push the cosine just past 1 when the two points coincide, and acos
            // would then give NaN.
            least = std::min(least, std::acos(std::clamp(cosine, -1.0, 1.0)) / Radians);
        }
    }
    return least;
}

// The bins read are those with a place within the cap's radius: near a pole, across the zero
// meridian, and past a quarter of the earth, where the far side must stay out.
TEST(GshhgReader, ReadsTheBinsThatReachIntoTheCap) {
    const GeoCap caps[] = {
        {46.52, 6.63, 30}, {46.52, 6.63, 105}, {84, -40, 12}, {-5, 359, 17}, {0, 180, 60}};
    for (const GeoCap& cap : caps) {
        const auto bins = ReadShoreBins(LowResolutionShore(), cap);
        ASSERT_TRUE(bins.Ok()) << bins.Message();
        std::set<std::pair<double, double>> read;
        for (const ShoreBin& bin : *bins) {
            read.emplace(bin.west, bin.south);
        }
        int inside = 0;
        for (int south = -90; south < 90; south += 10) {
            for (int west = 0; west < 360; west += 10) {
                // A sampled arc is never shorter than the true one. For a cap of 30 degrees, a bin
                // sampled at 30.1 may really reach in, so bins that close to the edge are left
                // unjudged.
                const double arc = SampledArcToBin(cap.latitude, cap.longitude, west, south);
                // Sampling finds the nearest point to within 0.15 degrees.
                if (std::abs(arc - cap.radius) > 0.15) {
                    // Comparing the two truths catches both a bin that was left out and one that
                    // was read needlessly.
                    EXPECT_EQ(read.count({west, south}) == 1, arc < cap.radius)
                        << "bin " << west << "," << south << " at " << arc << " degrees of cap "
                        << cap.latitude << "," << cap.longitude << " r " << cap.radius;
                    inside += arc < cap.radius ? 1 : 0;
                }
            }
        }
        EXPECT_GT(inside, 0);
    }
}

// The file holds only the three grid numbers, with a bin size of 0 beside ordinary counts. The
// expected message therefore requires the grid to be refused before any other array is missed.
TEST(GshhgReader, NamesAFileWhoseBinGridIsEmpty) {
    test::TempDir dir;
    const std::string path = dir.File("binned_GSHHS_l.nc");
    int file = 0;
    ASSERT_EQ(nc_create(path.c_str(), NC_CLOBBER, &file), NC_NOERR);
    const char* const names[] = {"Bin_size_in_minutes", "N_bins_in_360_longitude_range",
                                 "N_bins_in_180_degree_latitude_range"};
    int variables[3] = {};
    for (int i = 0; i < 3; ++i) {
        // Zero dimensions make each variable a single number, so no dimension has to be defined
        // first.
        ASSERT_EQ(nc_def_var(file, names[i], NC_INT, 0, nullptr, &variables[i]), NC_NOERR);
    }
    // A classic netCDF file takes values only after define mode has ended, so this stands between
    // the definitions and the writes.
    ASSERT_EQ(nc_enddef(file), NC_NOERR);
    const int values[3] = {0, 36, 18};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(nc_put_var_int(file, variables[i], &values[i]), NC_NOERR);
    }
    // Closing writes out what the library still holds, so it must come before the reader opens the
    // same path.
    ASSERT_EQ(nc_close(file), NC_NOERR);

    const auto bins = ReadShoreBins(path, {0, 0, 180});
    ASSERT_FALSE(bins.Ok());
    EXPECT_EQ(bins.Message(), "The map data file " + path + " has an empty bin grid.");
}

TEST(GshhgReader, NamesTheFileItCannotRead) {
    const auto bins = ReadShoreBins("/nonexistent/binned_GSHHS_l.nc", {0, 0, 1});
    ASSERT_FALSE(bins.Ok());
    EXPECT_NE(bins.Message().find("/nonexistent/binned_GSHHS_l.nc"), std::string::npos)
        << bins.Message();
}

}  // namespace
}  // namespace glint
