// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/ImageMap.h"

#include <gtest/gtest.h>
#include <png.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include "mapmaker/RangeGuide.h"
#include "tests/mapmaker/PictureWriters.h"
#include "tests/support/FailureText.h"
#include "tests/support/ImportedMap.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

using Rgb = std::array<int, 3>;

// A picture of four flat quadrants and a smooth band, as a PNG.
std::string WriteQuadrants(const test::TempDir& dir, int width, int height) {
    const Rgb quadrants[4] = {{200, 40, 40}, {40, 160, 60}, {30, 60, 200}, {230, 220, 90}};
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Integer division turns each coordinate into 0 or 1, and the row counts double. In a
            // 300 x 100 picture, pixel (150, 49) gives row 0 and column 1, so colour 1.
            // Multiplying before dividing matters: y / height alone would always be 0.
            const Rgb& colour = quadrants[(y * 2 / height) * 2 + x * 2 / width];
            for (const int channel : colour) {
                pixels.push_back(static_cast<uint8_t>(channel));
            }
            pixels.push_back(255);
        }
    }
    const std::string path = dir.File("quadrants.png");
    test::WriteFileBytes(path, test::PngFile(width, height, pixels));
    return path;
}

// The picture is stored as one palette index per pixel, 640 to a row with the top row first, and
// the palette as red, green and blue in turn. Pixel (100, 2) is therefore index 2 * 640 + 100 =
// 1380.
Rgb ColourAt(const MapPicture& picture, int x, int y) {
    const int index = picture.pixels[static_cast<size_t>(y) * 640 + x];
    EXPECT_LT(index, 13);
    return {picture.colours[index * 3], picture.colours[index * 3 + 1],
            picture.colours[index * 3 + 2]};
}

// The map has only 13 colours, so a flat colour may come back slightly shifted; up to 6 steps per
// channel is accepted.
void ExpectNear(const Rgb& actual, const Rgb& expected, const char* where) {
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(actual[c], expected[c], 6) << where << " channel " << c;
    }
}

// The source is 3:1 and the frame 4:3, which tells stretching from letterboxing: with its shape
// kept the picture would be about 213 rows high, and row 100 would fall in the black bar above it
// instead of in the red quadrant.
TEST(ImageMap, StretchesAPictureOverTheFrameInThirteenColours) {
    test::TempDir dir;
    auto picture = std::make_unique<MapPicture>();
    ASSERT_EQ(
        test::FailureText(MakeImageMap(WriteQuadrants(dir, 300, 100), ImageFit::Stretch, *picture)),
        "");
    ExpectNear(ColourAt(*picture, 100, 100), {200, 40, 40}, "top left");
    ExpectNear(ColourAt(*picture, 540, 100), {40, 160, 60}, "top right");
    ExpectNear(ColourAt(*picture, 100, 400), {30, 60, 200}, "bottom left");
    ExpectNear(ColourAt(*picture, 540, 400), {230, 220, 90}, "bottom right");
    // The samples above touch four pixels only, so the limit of 13 colours is checked over the
    // entire frame here.
    for (const uint8_t index : picture->pixels) {
        ASSERT_LT(index, 13);
    }
    // The import takes the written map without a message.
    const std::string path = dir.File("map.bmp");
    // The bitmap has to be written before the import, which reads it back from the file and so
    // tests the writer as well.
    ASSERT_EQ(test::FailureText(WriteMapBitmap(path, *picture)), "");
    const test::ImportedMap map = test::ImportMapFile(path, 0);
    EXPECT_TRUE(map.palette.has_value());
    EXPECT_EQ(map.messages, std::vector<std::string>{});
}

TEST(ImageMap, LetterboxKeepsThePictureShapeBetweenBlackBars) {
    test::TempDir dir;
    auto picture = std::make_unique<MapPicture>();
    // 4:1 scales to 640 x 160, between bars of 160 rows.
    ASSERT_EQ(test::FailureText(
                  MakeImageMap(WriteQuadrants(dir, 400, 100), ImageFit::Letterbox, *picture)),
              "");
    ExpectNear(ColourAt(*picture, 320, 10), {0, 0, 0}, "top bar");
    ExpectNear(ColourAt(*picture, 320, 470), {0, 0, 0}, "bottom bar");
    // The picture fills rows 160 to 319 and its quadrants meet at row 240. Row 180 is thus 20 rows
    // into the upper half, and row 300 lies in the lower half.
    ExpectNear(ColourAt(*picture, 100, 180), {200, 40, 40}, "top left");
    ExpectNear(ColourAt(*picture, 540, 300), {230, 220, 90}, "bottom right");
}

TEST(ImageMap, NamesThePictureItCannotRead) {
    test::TempDir dir;
    test::WriteFileBytes(dir.File("notes.png"), "plain text");
    MapPicture picture;
    // The two paths fail at different stages: one cannot be opened, and the other opens but holds
    // no picture despite its extension. Both messages must contain the path.
    for (const std::string& path : {dir.File("missing.png"), dir.File("notes.png")}) {
        const std::string error = test::FailureText(MakeImageMap(path, ImageFit::Stretch, picture));
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

// What the issue found to crash or hang the map maker, or give a black map without a word.
TEST(ImageMap, RefusesPicturesOfNoPixelsTooManyPixelsOrCutShort) {
    // Each case pairs a file with words its message must contain, so a refusal for another reason
    // fails too. The height of -2147483648 is reported as 2147483648, which a 32-bit int cannot
    // hold, so dropping the sign takes a wider or unsigned type.
    const struct {
        const char* what;
        std::string file;
        const char* said;
    } cases[] = {
        {"GIF of 0 x 0", test::GifWithScreen(0, 0), "0 x 0"},
        {"GIF of 0 x 5", test::GifWithScreen(0, 5), "0 x 5"},
        {"BMP of height -2147483648", test::BmpFile(1, INT_MIN, 4), "1 x 2147483648"},
        {"BMP of 10000 x 10000 in 54 bytes", test::BmpFile(10000, 10000, 0), "10000 x 10000"},
        // 1000 x 1000 pixels of 3 bytes need 3 million bytes.
        {"BMP of 1000 x 1000 cut short", test::BmpFile(1000, 1000, 2'000'000), "ends before"},
        {"PNG of 16000 x 16000", test::PngWithSize(16000, 16000), "16000 x 16000"},
        {"GIF of 10000 x 10000", test::GifWithScreen(10000, 10000), "10000 x 10000"},
    };
    test::TempDir dir;
    for (const ImageFit fit : {ImageFit::Stretch, ImageFit::Letterbox}) {
        for (const auto& c : cases) {
            // The name has no extension, so the format has to be told from the contents. Each case
            // overwrites the file of the one before.
            const std::string path = dir.File("picture");
            test::WriteFileBytes(path, c.file);
            auto picture = std::make_unique<MapPicture>();
            const std::string error = test::FailureText(MakeImageMap(path, fit, *picture));
            EXPECT_NE(error.find("The picture " + path + " "), std::string::npos) << c.what;
            EXPECT_NE(error.find(c.said), std::string::npos) << c.what << ": " << error;
        }
    }
}

// Neither is read: a folder cannot be, and the file would only fill memory.
TEST(ImageMap, RefusesAFolderAndAFileOverTwoHundredMegabytes) {
    test::TempDir dir;
    std::filesystem::create_directory(dir.File("d.png"));
    test::WriteFileBytes(dir.File("huge.png"), test::PngWithSize(8, 8));
    // Growing the file keeps its valid PNG start, so only the size can be the reason to refuse it.
    // One byte over 200,000,000 also fixes a megabyte as a million bytes.
    std::filesystem::resize_file(dir.File("huge.png"), 200'000'001);
    const struct {
        std::string path;
        const char* said;
    } cases[] = {
        {dir.File("d.png"), "is a folder"},
        {dir.File("huge.png"), "is larger than 200 MB"},
    };
    for (const auto& c : cases) {
        auto picture = std::make_unique<MapPicture>();
        const std::string error =
            test::FailureText(MakeImageMap(c.path, ImageFit::Stretch, *picture));
        EXPECT_NE(error.find("The picture " + c.path + " " + c.said), std::string::npos) << error;
    }
}

// The guide as libpng reads it: RGBA, rows top to bottom.
struct GuidePicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// The size is filled in only after a complete read. If the file cannot be opened as a PNG, the
// failure is recorded and the pixels stay empty, which the caller checks before it indexes them.
GuidePicture ReadGuide(const std::string& path) {
    png_image png;
    // The simplified interface of libpng requires the structure to be zeroed and its version set
    // before the first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    GuidePicture guide;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
        ADD_FAILURE() << png.message;
        return guide;
    }
    // The format has to be set before PNG_IMAGE_SIZE is used, because the size in bytes depends on
    // the channels per pixel.
    png.format = PNG_FORMAT_RGBA;
    guide.pixels.resize(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means rows packed without padding, which the pixel arithmetic in the test
    // relies on.
    if (png_image_finish_read(&png, nullptr, guide.pixels.data(), 0, nullptr) == 0) {
        ADD_FAILURE() << png.message;
        return guide;
    }
    guide.width = static_cast<int>(png.width);
    guide.height = static_cast<int>(png.height);
    return guide;
}

TEST(RangeGuide, MarksTheSiteInATransparentPicture) {
    test::TempDir dir;
    // The folder "guide" does not exist yet, so the writer has to create it.
    const std::string path = dir.File("guide/guide.png");
    ASSERT_EQ(test::FailureText(WriteRangeGuide(path, 25.6)), "");
    const GuidePicture guide = ReadGuide(path);
    ASSERT_FALSE(guide.pixels.empty());
    const int width = guide.width;
    const int height = guide.height;
    // The 300 mi frame: 641 columns of 7680 / 246 / 25.6 miles and 481 rows of 7680 / 240 /
    // 25.6 miles, at 2 pixels per mile, with a margin of 24 on every side.
    EXPECT_EQ(width, 1564 + 48);
    // Both sizes are rounded up: the width comes to 1563.4 and the height to 1202.5 pixels before
    // the margins are added.
    EXPECT_EQ(height, 1203 + 48);
    EXPECT_EQ(guide.pixels[3], 0) << "the corner is transparent";
    // The cross: 247 columns and 241 rows of the 300 mi range from the left and top edges.
    const int siteX = 24 + static_cast<int>(std::lround(247 * 7680.0 / 246 / 25.6 * 2));
    // With the margin of 24 the site falls at column 24 + 602 = 626 and row 24 + 603 = 627, since
    // lround takes 602.5 away from zero.
    const int siteY = 24 + static_cast<int>(std::lround(241 * 7680.0 / 240 / 25.6 * 2));
    const uint8_t* site = &guide.pixels[(static_cast<size_t>(siteY) * width + siteX) * 4];
    EXPECT_EQ((Rgb{site[0], site[1], site[2]}), (Rgb{255, 255, 255}));
    EXPECT_EQ(site[3], 255);
    // The values lie below and above the accepted scale. NaN needs its own case because every
    // ordered comparison with it is false, so a test for "too small or too large" alone would let
    // it pass.
    for (const double unitsPerMile : {0.0, 4.9, 1001.0, std::nan("")}) {
        EXPECT_NE(test::FailureText(WriteRangeGuide(dir.File("refused.png"), unitsPerMile)), "")
            << unitsPerMile;
    }
}

}  // namespace
}  // namespace glint
