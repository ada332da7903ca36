// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/SiteMaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "tests/support/FailureText.h"
#include "tests/support/GifDecoder.h"
#include "tests/support/ImportedMap.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

// The map colours by meaning, as the map maker lays out its palette.
constexpr int Sea = 1;
constexpr int Land = 2;
constexpr int Lake = 3;
constexpr int Island = 4;
constexpr int Panel = 0;

// The projection arithmetic below uses only these constants, so an expected pixel does not depend
// on the map maker's own figures.
constexpr double Pi = 3.14159265358979323846;
constexpr double EarthRadius = 6371008.8;  // metres, the mean radius
constexpr double MetresPerMile = 1609.344;

// Degrees, north and east positive: the western places below have negative longitudes such as -82.
struct Place {
    double latitude;
    double longitude;
};

// Where a place lands on the map of a range: a spherical azimuthal equidistant projection,
// worked out by hand, and the strike transform as the file format notes give it. Good to well
// under a pixel for the places below.
std::pair<int, int> PixelOf(const Place& site, const Place& place, int zoom,
                            double unitsPerMile = 25.6) {
    const double unitsPerMetre = unitsPerMile / MetresPerMile;
    const double lat1 = site.latitude * Pi / 180;
    const double lat2 = place.latitude * Pi / 180;
    const double dLon = (place.longitude - site.longitude) * Pi / 180;
    // The spherical law of cosines gives the angle at the earth's centre between site and place,
    // in radians, so the radius times it is the distance along the ground. Site and place must
    // differ: for equal points rounding can lift the argument above 1, where acos gives NaN.
    const double angle = std::acos(std::sin(lat1) * std::sin(lat2) +
                                   std::cos(lat1) * std::cos(lat2) * std::cos(dLon));
    // The bearing from the site, clockwise from north, hence the eastward part as the first
    // argument of atan2 and the northward part as the second.
    const double azimuth = std::atan2(
        std::sin(dLon) * std::cos(lat2),
        std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dLon));
    const double east = EarthRadius * angle * std::sin(azimuth) * unitsPerMetre;
    // Negated because rows count downwards: a place north of the site needs a row below 240.
    const double south = -EarthRadius * angle * std::cos(azimuth) * unitsPerMetre;
    // At the default 25.6 units a mile, 100 miles are 2560 units and 738 x 2560 / 7680 = 246
    // columns, the whole way from the centre to the edge. Each wider range divides by as much
    // again, so 300 miles reach the same edge at zoom 2.
    const int divisor = 7680 * (zoom + 1);
    // The casts cut towards zero, so they pull towards the centre pixel on both sides. The Lake
    // Geneva case lies 0.25 degrees north of its site, some 443 units: 720 x 443 / 7680 = 41.5,
    // which gives row 240 - 41 = 199 at zoom 0.
    return {246 + static_cast<int>(738 * east / divisor),
            240 + static_cast<int>(720 * south / divisor)};
}

// Fields not set here keep their defaults; tests that need other data folders, resolutions or
// scales change them on the returned copy.
SiteMapRequest LowResolutionAt(const Place& site) {
    SiteMapRequest request;
    request.latitude = site.latitude;
    request.longitude = site.longitude;
    request.resolution = MapResolution::Low;
    return request;
}

// A failure is recorded without ending the test, and the picture is returned either way, so
// callers can dereference the result but may then report wrong pixels as well.
std::unique_ptr<MapPicture> Draw(const SiteMapRequest& request, int zoom) {
    auto picture = std::make_unique<MapPicture>();
    const std::string error = test::FailureText(DrawSiteMap(request, zoom, *picture));
    EXPECT_EQ(error, "");
    return picture;
}

// Pixels lie row by row, 640 to a row. Nothing checks the position: an x of 640 would read the
// start of the next row, so callers keep to the canvas.
int At(const MapPicture& picture, int x, int y) {
    return picture.pixels[static_cast<size_t>(y) * 640 + x];
}

// widestRange is the last zoom at which the place is tested, counted from 0, so the default of 2
// covers all three maps and 1 leaves out the 300 mi one.
struct PlaceCase {
    const char* what;
    Place site;
    Place place;
    int colour;
    int widestRange = 2;  // the border runs down the middle of Lake Geneva
};

TEST(SiteMaps, FillsSeaLandLakesAndIslandsOfRealPlacesInEveryRange) {
    const Place geneva{46.20, 6.15};
    const Place marseille{43.30, 5.40};
    const Place manitoulin{45.90, -82.00};
    const PlaceCase cases[] = {
        {"Lake Geneva", geneva, {46.45, 6.55}, Lake, 1},
        {"the Alps", geneva, {46.00, 7.40}, Land},
        {"the Jura", geneva, {46.60, 6.10}, Land},
        {"the Gulf of Lion", marseille, {42.70, 5.00}, Sea},
        {"Provence", marseille, {43.85, 5.40}, Land},
        {"Manitoulin Island", manitoulin, {45.75, -82.10}, Island},
        {"Lake Huron", manitoulin, {44.90, -82.30}, Lake},
        {"Georgian Bay", manitoulin, {45.30, -80.80}, Lake},
    };
    for (int zoom = 0; zoom < 3; ++zoom) {
        for (const PlaceCase& c : cases) {
            if (zoom > c.widestRange) {
                continue;
            }
            const auto picture = Draw(LowResolutionAt(c.site), zoom);
            const auto [x, y] = PixelOf(c.site, c.place, zoom);
            // Checked before the pixel is read: a place beyond column 492 would land in the panel,
            // and one outside the canvas would index some other pixel or none.
            ASSERT_TRUE(x >= 0 && x <= 492 && y >= 0 && y < 480) << c.what;
            EXPECT_EQ(At(*picture, x, y), c.colour)
                << c.what << " at " << x << "," << y << " in range " << zoom;
        }
    }
}

// 0 water, 1 land; lines, shores and the coast count as neither.
int Kind(int colour) {
    // Salt and fresh water are one kind, and so are mainland and islands, so comparisons between
    // maps see only wet against dry.
    if (colour == Sea || colour == Lake) {
        return 0;
    }
    if (colour == Land || colour == Island) {
        return 1;
    }
    // Differs from both kinds, so a line pixel never matches water or land and callers can skip it
    // by its sign.
    return -1;
}

// Both maps show the same site, and zoom 1 packs twice the distance into a pixel. The window of
// the wide map is chosen so that its doubled offsets stay on the near one: columns 130 to 361
// become 14 to 476 and rows 130 to 349 become 20 to 458, which leaves room for the search of two
// pixels each way.
TEST(SiteMaps, TheCentreOfTheWiderRangeIsTheNarrowerAtHalfScale) {
    const SiteMapRequest request = LowResolutionAt({45.90, -82.00});
    const auto near = Draw(request, 0);
    const auto wide = Draw(request, 1);
    // A lake narrower than a pixel may fall between the samples of one map and not the other.
    int compared = 0;
    int mismatches = 0;
    for (int y = 130; y < 350; ++y) {
        for (int x = 130; x < 362; ++x) {
            const int kind = Kind(At(*wide, x, y));
            if (kind < 0) {
                continue;
            }
            // The same place in the 100 mi map, give or take one of the wide map's pixels.
            const int nearX = 246 + 2 * (x - 246);
            const int nearY = 240 + 2 * (y - 240);
            // One pixel of the same kind among the 25 is enough, and both loop conditions test the
            // flag so that the search ends there.
            bool found = false;
            for (int dy = -2; dy <= 2 && !found; ++dy) {
                for (int dx = -2; dx <= 2 && !found; ++dx) {
                    found = Kind(At(*near, nearX + dx, nearY + dy)) == kind;
                }
            }
            mismatches += found ? 0 : 1;
            ++compared;
        }
    }
    // The window holds 220 x 232 = 51,040 pixels. This floor keeps the test from passing on maps
    // that are mostly lines, where hardly anything would be compared.
    EXPECT_GT(compared, 40000);
    // Whole-number division: between 20 and 25 mismatches are let through, one in 2000, for the
    // narrow lakes.
    EXPECT_LE(mismatches, compared / 2000);
}

TEST(SiteMaps, WritesThreeMapsThatTheImportTakesWithoutAMessage) {
    test::TempDir dir;
    struct Progress : MapProgress {
        void MapStarted(int index, int count, const std::string& fileName) override {
            calls.push_back(std::to_string(index) + "/" + std::to_string(count) + " " + fileName);
        }
        std::vector<std::string> calls;
    } progress;
    // The folder does not exist yet, so the call has to create it as well as the files.
    const auto maps = WriteSiteMaps(LowResolutionAt({43.30, 5.40}), dir.File("maps"), progress);
    // Ends the test on failure, because the lines below reach through the result for its note and
    // paths.
    ASSERT_EQ(test::FailureText(maps), "");
    EXPECT_EQ(maps->note, "");
    const std::vector<std::string>& written = maps->paths;
    EXPECT_EQ(progress.calls, (std::vector<std::string>{"0/3 map-100mi.bmp", "1/3 map-200mi.bmp",
                                                        "2/3 map-300mi.bmp"}));
    ASSERT_EQ(written.size(), 3u);
    for (int zoom = 0; zoom < 3; ++zoom) {
        EXPECT_EQ(written[zoom],
                  dir.File("maps") + "/map-" + std::to_string(100 * (zoom + 1)) + "mi.bmp");
        // The file is read back by the import for the same zoom, so the test covers the whole way
        // from drawing to use rather than the encoder alone.
        const test::ImportedMap map = test::ImportMapFile(written[zoom], zoom);
        EXPECT_TRUE(map.palette.has_value());
        EXPECT_EQ(map.messages, std::vector<std::string>{});
        const FrameCanvas& canvas = map.canvas;
        for (int x = 0; x < 640; ++x) {
            for (int y = 0; y < 480; ++y) {
                // Colour indices must lie in 0 to 12. The fatal form stops at the first bad pixel
                // instead of reporting up to 307,200 of them.
                ASSERT_LT(canvas.At(x, y), 13) << x << "," << y;
                // Columns 493 to 639 lie outside the map and must hold nothing but the panel
                // colour.
                if (x > 492) {
                    ASSERT_EQ(canvas.At(x, y), Panel) << x << "," << y;
                }
            }
        }
    }
}

// Each side of the comparison is drawn from scratch, so a result that depended on leftover memory
// or on an unstable order would show as differing bytes.
TEST(SiteMaps, DrawsTheSameBytesEveryTime) {
    const SiteMapRequest request = LowResolutionAt({46.20, 6.15});
    for (int zoom = 0; zoom < 3; ++zoom) {
        EXPECT_EQ(EncodeMapBitmap(*Draw(request, zoom)), EncodeMapBitmap(*Draw(request, zoom)));
    }
}

TEST(SiteMaps, NamesEveryPackageOfMissingDataAtOnce) {
    test::TempDir empty;
    const struct {
        MapResolution resolution;
        const char* message;
    } cases[] = {
        {MapResolution::Low,
         "The low-resolution shoreline data (binned_GSHHS_l.nc) is not installed. Install the "
         "package gmt-gshhg-low (for example: sudo apt-get install gmt-gshhg-low)."},
        {MapResolution::Auto,
         "The high-, intermediate- and low-resolution shoreline data (binned_GSHHS_h.nc, "
         "binned_GSHHS_i.nc, binned_GSHHS_l.nc) is not installed. Install the packages "
         "gmt-gshhg-high and gmt-gshhg-low (for example: sudo apt-get install gmt-gshhg-high "
         "gmt-gshhg-low)."},
        {MapResolution::Full,
         "The full-resolution shoreline data (binned_GSHHS_f.nc) is not installed. Install the "
         "package gmt-gshhg-full (for example: sudo apt-get install gmt-gshhg-full)."},
    };
    for (const auto& c : cases) {
        SiteMapRequest request = LowResolutionAt({46.20, 6.15});
        request.resolution = c.resolution;
        // Replaces the search folders, so data installed on the machine cannot satisfy the
        // request.
        request.dataFolders = {empty.Path()};
        EXPECT_EQ(test::FailureText(FindMissingMapData(request)), c.message);
        struct : MapProgress {
            void MapStarted(int, int, const std::string&) override { ++calls; }
            int calls = 0;
        } progress;
        // The same message must come from the writer as from the check alone, and before it has
        // any effect: no map is announced and the output folder is not created.
        EXPECT_EQ(test::FailureText(WriteSiteMaps(request, empty.File("maps"), progress)),
                  c.message);
        EXPECT_EQ(progress.calls, 0);
        EXPECT_FALSE(std::filesystem::exists(empty.File("maps")));
    }
}

// Fills a folder with only the files of the package gmt-gshhg-low (crude, low, intermediate),
// linked to the installed ones.
void LinkLowPackageFiles(const test::TempDir& dir) {
    // Three layers in three resolutions make nine links. Each file is searched for on its own and
    // taken from the first folder that has it, so they need not share a folder.
    const std::vector<std::string> folders = GshhgSearchFolders();
    for (const char* layer : {"GSHHS", "river", "border"}) {
        for (const char* letter : {"c", "l", "i"}) {
            const std::string name = std::string("binned_") + layer + "_" + letter + ".nc";
            const auto found =
                std::find_if(folders.begin(), folders.end(), [&](const std::string& folder) {
                    return std::filesystem::exists(folder + "/" + name);
                });
            // The iterator is dereferenced next, so a missing file must stop here. A fatal
            // assertion leaves only this function, which is why it returns void; the calling test
            // runs on with the failure recorded.
            ASSERT_NE(found, folders.end()) << name;
            std::filesystem::create_symlink(*found + "/" + name, dir.File(name));
        }
    }
}

// With high and full absent, intermediate is the finest data in the folder. Auto wants high,
// intermediate and low for the three ranges, so only its 100 mi map changes and the note names
// that one; Full loses all three. Crude is present, so its note is empty.
TEST(SiteMaps, DrawsAMissingResolutionAtTheNearestInstalledAndSaysSoInOneLine) {
    test::TempDir data;
    test::TempDir out;
    const struct {
        MapResolution asked;
        const char* note;
        std::array<MapResolution, 3> drawn;
    } cases[] = {
        {MapResolution::Auto,
         "The high-resolution shoreline data is not installed (package gmt-gshhg-high): the 100 "
         "mi map uses the intermediate resolution.",
         {MapResolution::Intermediate, MapResolution::Intermediate, MapResolution::Low}},
        {MapResolution::Full,
         "The full-resolution shoreline data is not installed (package gmt-gshhg-full): the "
         "100, 200 and 300 mi maps use the intermediate resolution.",
         {MapResolution::Intermediate, MapResolution::Intermediate, MapResolution::Intermediate}},
        {MapResolution::Crude,
         "",
         {MapResolution::Crude, MapResolution::Crude, MapResolution::Crude}},
    };
    LinkLowPackageFiles(data);
    SiteMapRequest request = LowResolutionAt({46.20, 6.15});
    request.dataFolders = {data.Path()};
    for (const auto& c : cases) {
        request.resolution = c.asked;
        EXPECT_EQ(test::FailureText(FindMissingMapData(request)), "");
        struct : MapProgress {
            void MapStarted(int, int, const std::string&) override {}
        } progress;
        // All cases write into one folder, so from the second on the earlier maps are replaced
        // under the same names; the files must therefore be compared before the next case.
        const auto written = WriteSiteMaps(request, out.Path(), progress);
        ASSERT_EQ(test::FailureText(written), "");
        EXPECT_EQ(written->note, c.note);
        ASSERT_EQ(written->paths.size(), 3u);
        for (int zoom = 0; zoom < 3; ++zoom) {
            // The reference asks for the expected resolution outright, from the installed data.
            // Equal bytes prove that the substitute was really drawn, not merely mentioned in the
            // note.
            SiteMapRequest installed = request;
            installed.resolution = c.drawn[zoom];
            installed.dataFolders = GshhgSearchFolders();
            EXPECT_EQ(test::ReadFileBytes(written->paths[zoom]),
                      EncodeMapBitmap(*Draw(installed, zoom)))
                << zoom;
        }
    }
}

// Places far from any coast, on the 300 mi map of a detector whose offsets are so coarse
// that the map spans a quarter of the earth and more.
TEST(SiteMaps, KeepsLandAndSeaInPlaceWhenTheMapSpansAQuarterOfTheEarth) {
    // These must equal the values of Kind, and stay 0 and 1 so that 1 minus a kind is the opposite
    // kind.
    constexpr int Water = 0;
    constexpr int Dry = 1;
    const Place lausanne{46.52, 6.63};
    const struct {
        const char* what;
        Place place;
        int kind;
        double mostUnits;  // on the map at this many units per mile or fewer
    } cases[] = {
        {"the Atlantic", {35, -40}, Water, 1.5},
        {"the Norwegian Sea", {68, 0}, Water, 1.5},
        {"the Mediterranean", {34, 18}, Water, 1.5},
        {"the Caspian Sea", {42, 51}, Water, 1.5},
        {"the Gulf of Guinea", {0, 0}, Water, 1.5},
        {"Hudson Bay", {60, -85}, Water, 1.5},
        {"the Sahara", {25, 5}, Dry, 1.5},
        {"Arabia", {22, 47}, Dry, 1.5},
        {"the Congo basin", {0, 22}, Dry, 1.5},
        {"Siberia", {62, 95}, Dry, 1.5},
        {"Greenland", {72, -40}, Dry, 1.5},
        {"the Kazakh steppe", {48, 68}, Dry, 1.5},
        {"the South Atlantic", {-30, -15}, Water, 1.2},
        {"Brazil", {-10, -50}, Dry, 1.2},
        {"India", {22, 78}, Dry, 1.2},
        {"the Bay of Bengal", {15, 88}, Water, 1.2},
    };
    // The edge of the 300 mi map is 7680 units from its centre: 5120 miles at 1.5 units a mile and
    // 6400 miles, about 10,300 km, at 1.2. A quarter of the earth's circumference is about 10,000
    // km.
    for (const double unitsPerMile : {1.5, 1.2}) {
        SiteMapRequest request = LowResolutionAt(lausanne);
        request.unitsPerMile = unitsPerMile;
        const auto picture = Draw(request, 2);
        for (const auto& c : cases) {
            if (unitsPerMile > c.mostUnits) {
                continue;
            }
            const auto [x, y] = PixelOf(lausanne, c.place, 2, unitsPerMile);
            // Stays one pixel inside the map, so that the block of nine read below does not touch
            // the panel or leave the canvas.
            ASSERT_TRUE(x >= 1 && x <= 491 && y >= 1 && y < 479) << c.what << " " << unitsPerMile;
            // A river or border may cross the place; no pixel around it may be of the other kind.
            int matching = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int kind = Kind(At(*picture, x + dx, y + dy));
                    EXPECT_NE(kind, 1 - c.kind) << c.what << " at " << unitsPerMile;
                    matching += kind == c.kind ? 1 : 0;
                }
            }
            // Without this, nine line pixels would pass, since their kind of -1 is never the
            // opposite one.
            EXPECT_GT(matching, 0) << c.what << " at " << unitsPerMile;
        }
    }
}

// The limits themselves are accepted: 90 degrees and 1.2 units a mile pass, 90.01 and 1.19 do not.
// NAN needs its own case because it compares false with everything, so a check that only looks for
// values outside the limits would let it through.
TEST(SiteMaps, RefusesSitesOffTheGlobe) {
    const struct {
        double latitude;
        double longitude;
        double unitsPerMile;
        bool accepted;
    } cases[] = {
        {90, 0, 25.6, true},      {-90, 359.9, 25.6, true}, {90.01, 0, 25.6, false},
        {0, -180.5, 25.6, false}, {0, 360.5, 25.6, false},  {0, 0, 0, false},
        {0, 0, -3, false},        {NAN, 0, 25.6, false},    {0, 0, 1e9, false},
        {0, 0, 1.19, false},      {0, 0, 1.2, true},        {0, 0, 1000, true},
    };
    for (const auto& c : cases) {
        SiteMapRequest request;
        request.latitude = c.latitude;
        request.longitude = c.longitude;
        request.unitsPerMile = c.unitsPerMile;
        EXPECT_EQ(CheckSiteMapRequest(request).Ok(), c.accepted)
            << c.latitude << "," << c.longitude << " " << c.unitsPerMile;
    }
}

}  // namespace
}  // namespace glint
