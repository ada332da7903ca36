// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/mapgen/MapGenerator.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/FailureText.h"
#include "tests/support/GifDecoder.h"
#include "tests/support/ImportedMap.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

constexpr size_t PixelOffset = 118;
constexpr size_t RowBytes = 320;

// The palette index of canvas pixel (x, y) in a generated file (bottom row first).
int PixelIndex(const std::vector<uint8_t>& file, int x, int y) {
    const uint8_t pair = file[PixelOffset + (479 - y) * RowBytes + x / 2];
    return x % 2 == 0 ? pair >> 4 : pair & 0x0F;
}

TEST(MapGenerator, EveryRangeImportsWithoutAMessage) {
    test::TempDir dir;
    const auto maps = WriteSampleMaps(dir.File("maps"));
    ASSERT_EQ(test::FailureText(maps), "");
    const std::vector<std::string>& written = *maps;
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(test::Utf8Path(written[0]), test::Utf8Path(dir.File("maps/map-100mi.bmp")));
    EXPECT_EQ(test::Utf8Path(written[2]), test::Utf8Path(dir.File("maps/map-300mi.bmp")));
    for (int zoom = 0; zoom < 3; ++zoom) {
        const test::ImportedMap map = test::ImportMapFile(written[zoom], zoom);
        EXPECT_TRUE(map.palette.has_value()) << zoom;
        EXPECT_EQ(map.messages, std::vector<std::string>{});
        const std::vector<uint8_t> file = GenerateSampleMap(zoom);
        EXPECT_EQ(test::ReadFileBytes(written[zoom]), file);
        // The import and our own reading agree on where pixels are.
        for (const auto& [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {246, 240}, {491, 17}}) {
            EXPECT_EQ(map.canvas.At(x, y), PixelIndex(file, x, y)) << x << "," << y;
        }
    }
}

TEST(MapGenerator, LeavesTheOverlayStrikeAndClockColoursUnused) {
    for (int zoom = 0; zoom < 3; ++zoom) {
        const std::vector<uint8_t> file = GenerateSampleMap(zoom);
        ASSERT_EQ(file.size(), PixelOffset + RowBytes * 480);
        for (size_t i = PixelOffset; i < file.size(); ++i) {
            ASSERT_LT(file[i] >> 4, 13) << "zoom " << zoom << " byte " << i;
            ASSERT_LT(file[i] & 0x0F, 13) << "zoom " << zoom << " byte " << i;
        }
    }
}

TEST(MapGenerator, IsTheSameOnEveryCall) {
    EXPECT_EQ(GenerateSampleMap(1), GenerateSampleMap(1));
}

// The 200 mi map shows the 100 mi map's area at half scale: sampling the 100 mi map at the
// pixel a point has at zoom 0 and the 200 mi map at the pixel it has at zoom 1 finds the same
// land or water nearly everywhere (rivers, coastline pixels and towns differ in size).
TEST(MapGenerator, RangesShowOneLandscapeAtTheirScales) {
    const std::vector<uint8_t> near = GenerateSampleMap(0);
    const std::vector<uint8_t> wide = GenerateSampleMap(1);
    const std::vector<uint8_t> widest = GenerateSampleMap(2);
    const auto water = [](int index) { return index >= 1 && index <= 4; };
    int samples = 0;
    int agreeing = 0;
    int agreeingWidest = 0;
    int waterSamples = 0;
    for (int y = 0; y < 480; y += 6) {
        for (int x = 0; x <= 492; x += 6) {
            const int wideX = 246 + (x - 246) / 2;
            const int wideY = 240 + (y - 240) / 2;
            const int widestX = 246 + (x - 246) / 3;
            const int widestY = 240 + (y - 240) / 3;
            const bool nearWater = water(PixelIndex(near, x, y));
            agreeing += nearWater == water(PixelIndex(wide, wideX, wideY));
            agreeingWidest += nearWater == water(PixelIndex(widest, widestX, widestY));
            waterSamples += nearWater;
            ++samples;
        }
    }
    // Both land and water are in view, so agreement says something about the scale.
    EXPECT_GT(waterSamples, samples / 20);
    EXPECT_LT(waterSamples, samples * 19 / 20);
    EXPECT_GT(agreeing, samples * 9 / 10);
    EXPECT_GT(agreeingWidest, samples * 9 / 10);
}

TEST(MapGenerator, ReportsAFolderThatCannotBeMade) {
    test::TempDir dir;
    test::WriteFileBytes(dir.File("file"), "x");
    const std::string error = test::FailureText(WriteSampleMaps(dir.File("file") + "/maps"));
    EXPECT_NE(error.find(dir.File("file") + "/maps"), std::string::npos) << error;
}

}  // namespace
}  // namespace glint
