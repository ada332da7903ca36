// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/PackedGshhg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "mapmaker/GshhgFiles.h"
#include "mapmaker/GshhgReader.h"
#include "mapmaker/SiteMaps.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

constexpr GshhgLayer AllLayers[] = {GshhgLayer::Shore, GshhgLayer::River, GshhgLayer::Border};

// A missing file is recorded without ending the test, since ASSERT cannot be used in a function
// that returns a value.
std::string InstalledLowFile(GshhgLayer layer) {
    const auto path = FindGshhgFile({layer, MapResolution::Low}, GshhgSearchFolders());
    EXPECT_TRUE(path.has_value());
    return path.value_or("");
}

// Only the folder and the last extension are dropped, so "/data/binned_GSHHS_l.nc" keeps the stem
// "binned_GSHHS_l". The stem must survive, because the map test below lets the search find the
// packed files by name.
std::string PackedName(const std::string& netCdfPath) {
    return std::filesystem::path(netCdfPath).stem().string() + PackedGshhgExtension;
}

// Packs the installed low-resolution files of every layer into `folder`.
void PackLowFiles(const test::TempDir& folder) {
    // A failed ASSERT in this loop leaves only this function and not the test that called it, so
    // the tests still check what they read from the folder.
    for (const GshhgLayer layer : AllLayers) {
        const std::string from = InstalledLowFile(layer);
        const auto arrays = OpenNetCdfArrays(from);
        ASSERT_TRUE(
            WritePackedGshhg(*arrays, layer == GshhgLayer::Shore, folder.File(PackedName(from)))
                .Ok());
    }
}

// The small caps pick out a few bins in awkward places, and the last one makes the comparison
// cover the whole of each file.
constexpr GeoCap Caps[] = {
    {46.2, 6.15, 5},       // Lake Geneva
    {-16.8, -179.9, 8},    // across the antimeridian
    {78.2, 15.6, 12},      // Svalbard
    {-77.85, 166.67, 20},  // Antarctica
    {0, 0, 180},           // the whole world
};

// The packed form holds the same numbers: every bin, segment, line and point read from it is
// the one read from the netCDF file it was made from.
TEST(PackedGshhg, ReadsWhatTheNetCdfFileHolds) {
    const test::TempDir folder;
    PackLowFiles(folder);
    const std::string shore = InstalledLowFile(GshhgLayer::Shore);
    for (const GeoCap& cap : Caps) {
        // The latitude alone identifies the cap in a failure message, so a new cap needs a
        // latitude that no other has.
        SCOPED_TRACE(cap.latitude);
        const auto expected = ReadShoreBins(shore, cap);
        const auto packed = ReadShoreBins(folder.File(PackedName(shore)), cap);
        ASSERT_TRUE(expected.Ok()) << expected.Message();
        ASSERT_TRUE(packed.Ok()) << packed.Message();
        // The sizes are asserted before any element is compared, here and at each level below, so
        // that the indices stay within the packed result. Comparing by index also requires the
        // same order.
        ASSERT_EQ(packed->size(), expected->size());
        for (size_t b = 0; b < expected->size(); ++b) {
            const ShoreBin& want = (*expected)[b];
            const ShoreBin& got = (*packed)[b];
            ASSERT_EQ(got.west, want.west);
            ASSERT_EQ(got.south, want.south);
            ASSERT_EQ(got.cornerLevels, want.cornerLevels);
            ASSERT_EQ(got.segments.size(), want.segments.size());
            for (size_t s = 0; s < want.segments.size(); ++s) {
                const ShoreSegment& a = want.segments[s];
                const ShoreSegment& c = got.segments[s];
                ASSERT_EQ(c.level, a.level);
                ASSERT_EQ(c.entry, a.entry);
                ASSERT_EQ(c.exit, a.exit);
                ASSERT_EQ(c.edgeFraction, a.edgeFraction);
                ASSERT_EQ(c.points.size(), a.points.size());
                for (size_t p = 0; p < a.points.size(); ++p) {
                    // Equality is exact: packing may not round a coordinate, not even in its last
                    // bit.
                    ASSERT_EQ(c.points[p].longitude, a.points[p].longitude);
                    ASSERT_EQ(c.points[p].latitude, a.points[p].latitude);
                }
            }
        }
        // Rivers and borders are read as plain lines instead of bins, so they need their own
        // reader and comparison.
        for (const GshhgLayer layer : {GshhgLayer::River, GshhgLayer::Border}) {
            const std::string lines = InstalledLowFile(layer);
            const auto want = ReadGeoLines(lines, cap);
            const auto got = ReadGeoLines(folder.File(PackedName(lines)), cap);
            ASSERT_TRUE(want.Ok()) << want.Message();
            ASSERT_TRUE(got.Ok()) << got.Message();
            ASSERT_EQ(got->size(), want->size());
            for (size_t l = 0; l < want->size(); ++l) {
                ASSERT_EQ((*got)[l].level, (*want)[l].level);
                ASSERT_EQ((*got)[l].points.size(), (*want)[l].points.size());
                for (size_t p = 0; p < (*want)[l].points.size(); ++p) {
                    ASSERT_EQ((*got)[l].points[p].longitude, (*want)[l].points[p].longitude);
                    ASSERT_EQ((*got)[l].points[p].latitude, (*want)[l].points[p].latitude);
                }
            }
        }
    }
}

class NoProgress : public MapProgress {
public:
    void MapStarted(int, int, const std::string&) override {}
};

std::string FileText(const std::string& path) {
    return test::ReadFileText(path);
}

// A Windows user, who has only the packed files, gets the very maps of a Linux user.
TEST(PackedGshhg, GivesTheMapsOfTheNetCdfFiles) {
    const test::TempDir packed;
    PackLowFiles(packed);
    const test::TempDir maps;
    // One site lies north and west of the other, in opposite hemispheres. The second overwrites
    // the maps of the first, which have been compared by then.
    for (const auto& [latitude, longitude] : {std::pair{46.2, 6.15}, std::pair{-41.29, 174.78}}) {
        SiteMapRequest request;
        request.latitude = latitude;
        request.longitude = longitude;
        // Only low-resolution files were packed, so another resolution could not be served from
        // that folder.
        request.resolution = MapResolution::Low;
        NoProgress progress;
        // The same request serves both runs, so this one must come first, while no data folder is
        // set and the default search applies. The next line then points the request at the packed
        // files.
        const auto fromNetCdf = WriteSiteMaps(request, maps.File("netcdf"), progress);
        request.dataFolders = {packed.Path()};
        const auto fromPacked = WriteSiteMaps(request, maps.File("packed"), progress);
        ASSERT_TRUE(fromNetCdf.Ok()) << fromNetCdf.Message();
        ASSERT_TRUE(fromPacked.Ok()) << fromPacked.Message();
        for (const char* name : {"map-100mi.bmp", "map-200mi.bmp", "map-300mi.bmp"}) {
            const std::string want = FileText(maps.File(std::string("netcdf/") + name));
            // Without this check, two maps that both came out empty would count as equal.
            EXPECT_FALSE(want.empty());
            // The texts are compared inside EXPECT_TRUE, so a difference does not print two whole
            // bitmaps.
            EXPECT_TRUE(want == FileText(maps.File(std::string("packed/") + name)))
                << latitude << "," << longitude << " " << name;
        }
    }
}

// The damage is a plain function pointer, which takes the named functions as well as lambdas that
// capture nothing.
struct DamageCase {
    const char* what;
    // Changes the bytes of a good packed river file.
    void (*damage)(std::string& bytes);
    const char* says;
};

// Header: 8 signature bytes, then 4 bytes counting the arrays.
constexpr size_t CountAt = 8;

// Where the values begin: after the list, which ends with the river file's last array.
size_t ValuesAt(const std::string& bytes) {
    // The spelling has to match the bytes in the file, so correcting it would make the search
    // fail. After the name come one byte for the value size and four for the count, so the values
    // start 5 bytes past its end.
    const std::string last = "Hierarchial_level_of_a_segment";
    return bytes.find(last) + last.size() + 1 + 4;  // its value size and count
}

// The values begin with the bin size and the two bin counts, then the first segment of each bin.
void ZeroBinSize(std::string& bytes) {
    bytes.replace(ValuesAt(bytes), 4, std::string(4, '\0'));
}

// The two bin counts follow the 4-byte bin size, at offsets 4 and 8, and the first segments start
// at offset 12.
void MoveFirstSegmentsFarOff(std::string& bytes) {
    const size_t values = ValuesAt(bytes);
    const auto number = [&](size_t at) {
        // Only the two low bytes are read, low byte first, which is enough for counts below 65536.
        // The casts keep a byte of 0x80 or more from turning negative.
        return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
    };
    const size_t bins = static_cast<size_t>(number(values + 4)) * number(values + 8);
    for (size_t bin = 0; bin < bins; ++bin) {
        // Byte 3 is the highest of a little-endian number, so each index becomes at least
        // 0x40000000, about a thousand million. It stays positive as a signed number, so a check
        // for negative values alone would not catch it.
        bytes[values + 12 + bin * 4 + 3] = 0x40;
    }
}

// Each entry does one kind of damage and names the words of the refusal that fits it. A resize to
// 20 leaves the signature, the count and 8 bytes of the list. Setting the second byte of the count
// to 0x10 adds 4096 arrays to a count below 256.
const DamageCase DamageCases[] = {
    {"another file's signature", [](std::string& b) { b[0] = 'X'; },
     "is not packed shoreline data"},
    {"a file cut short in its list", [](std::string& b) { b.resize(20); }, "is cut short"},
    {"a file cut short in its values", [](std::string& b) { b.pop_back(); }, "is cut short"},
    {"bytes after the values", [](std::string& b) { b += '\0'; }, "bytes after its arrays"},
    {"a list of thousands of arrays", [](std::string& b) { b[CountAt + 1] = 0x10; }, "more arrays"},
    {"a bin grid of no bins", ZeroBinSize, "empty bin grid"},
    {"a segment index beyond its array", MoveFirstSegmentsFarOff, "has no values"},
};

// A damaged or foreign file is refused with a sentence naming it, never read past its end.
TEST(PackedGshhg, RefusesADamagedFileNamingIt) {
    const test::TempDir folder;
    PackLowFiles(folder);
    // The river file is used because ValuesAt looks for the name of that file's last array.
    const std::string good = FileText(folder.File(PackedName(InstalledLowFile(GshhgLayer::River))));
    ASSERT_FALSE(good.empty());
    // The loop variable shares its name with the namespace test. The calls to test:: still work,
    // because a name before :: is looked up only among namespaces, types and templates.
    for (const DamageCase& test : DamageCases) {
        SCOPED_TRACE(test.what);
        // Each case starts from a fresh copy, so the damage does not add up.
        std::string bytes = good;
        test.damage(bytes);
        const std::string path = folder.File("damaged.gshhg");
        test::WriteFileBytes(path, bytes);
        // The cap covers the whole earth, so the read cannot miss the damage by choosing other
        // bins.
        const auto read = ReadGeoLines(path, {0, 0, 180});
        ASSERT_FALSE(read.Ok());
        EXPECT_NE(read.Message().find(path), std::string::npos) << read.Message();
        EXPECT_NE(read.Message().find(test.says), std::string::npos) << read.Message();
    }
}

}  // namespace
}  // namespace glint
