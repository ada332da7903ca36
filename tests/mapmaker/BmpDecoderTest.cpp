// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/PictureFormats.h"

#include <gtest/gtest.h>

#include "tests/support/FailureText.h"

namespace glint {
namespace {

void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// A 2 x 2 bitmap file with a version 1 information header (or the OS/2 core header when
// `core`), `table` colour entries (blue, green, red[, reserved]) and the pixel bytes given.
std::vector<uint8_t> Bitmap(int32_t height, int bits, uint32_t compression,
                            const std::vector<uint8_t>& table, const std::vector<uint8_t>& data,
                            bool core = false) {
    std::vector<uint8_t> file;
    const uint32_t infoSize = core ? 12 : 40;
    const uint32_t offset = 14 + infoSize + static_cast<uint32_t>(table.size());
    // BITMAPFILEHEADER
    file.push_back('B');
    file.push_back('M');
    Put(file, offset + static_cast<uint32_t>(data.size()), 4);
    Put(file, 0, 4);
    Put(file, offset, 4);
    if (core) {
        // BITMAPCOREHEADER: size, width, height, planes, bits (16-bit fields)
        Put(file, 12, 4);
        Put(file, 2, 2);
        Put(file, static_cast<uint32_t>(height), 2);
        Put(file, 1, 2);
        Put(file, static_cast<uint32_t>(bits), 2);
    } else {
        // BITMAPINFOHEADER
        Put(file, 40, 4);
        Put(file, 2, 4);
        Put(file, static_cast<uint32_t>(height), 4);
        Put(file, 1, 2);
        Put(file, static_cast<uint32_t>(bits), 2);
        Put(file, compression, 4);
        Put(file, static_cast<uint32_t>(data.size()), 4);
        Put(file, 2835, 4);
        Put(file, 2835, 4);
        Put(file, 0, 4);  // colours used: all of the depth
        Put(file, 0, 4);
    }
    file.insert(file.end(), table.begin(), table.end());
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// Two colours: 0 dark red (128, 0, 0), 1 light blue (0, 128, 255).
const std::vector<uint8_t> TwoColours = {0, 0, 128, 0, 255, 128, 0, 0};

using Rgb = std::array<int, 3>;
constexpr Rgb Red = {128, 0, 0};
constexpr Rgb Blue = {0, 128, 255};

struct DecodeCase {
    const char* what;
    std::vector<uint8_t> file;
    std::array<Rgb, 4> expected;  // top left, top right, bottom left, bottom right
};

TEST(BmpDecoder, DecodesEveryDepthHeaderAndCompression) {
    const DecodeCase cases[] = {
        // Rows bottom first, each padded to 4 bytes.
        {"1 bit",
         Bitmap(2, 1, 0, TwoColours, {0x80, 0, 0, 0, 0x40, 0, 0, 0}),
         {Red, Blue, Blue, Red}},
        {"4 bit",
         Bitmap(2, 4, 0, TwoColours, {0x10, 0, 0, 0, 0x01, 0, 0, 0}),
         {Red, Blue, Blue, Red}},
        {"8 bit top-down",
         Bitmap(-2, 8, 0, TwoColours, {1, 0, 0, 0, 0, 1, 0, 0}),
         {Blue, Red, Red, Blue}},
        // RLE8: bottom row a run of two 1s, end of line; top row runs of one 0 and one 1; end of
        // bitmap.
        {"RLE8",
         Bitmap(2, 8, 1, TwoColours, {2, 1, 0, 0, 1, 0, 1, 1, 0, 1}),
         {Red, Blue, Blue, Blue}},
        // RLE4: bottom row a run of two pixels alternating 1 and 0; a jump of one row;
        // end of bitmap. The skipped top row is black.
        {"RLE4 with a jump",
         Bitmap(2, 4, 2, TwoColours, {2, 0x10, 0, 2, 0, 1, 0, 1}),
         {Rgb{0, 0, 0}, Rgb{0, 0, 0}, Blue, Red}},
        // 24 bits: blue, green, red per pixel.
        {"24 bit",
         Bitmap(2, 24, 0, {}, {255, 128, 0, 0, 0, 128, 0, 0, 0, 0, 128, 255, 128, 0, 0, 0}),
         {Red, Blue, Blue, Red}},
        // Writers may leave out the padding of the last row.
        {"24 bit, last row unpadded",
         Bitmap(2, 24, 0, {}, {255, 128, 0, 0, 0, 128, 0, 0, 0, 0, 128, 255, 128, 0}),
         {Red, Blue, Blue, Red}},
        {"OS/2 24 bit",
         Bitmap(2, 24, 0, {}, {255, 128, 0, 0, 0, 128, 0, 0, 0, 0, 128, 255, 128, 0, 0, 0}, true),
         {Red, Blue, Blue, Red}},
        // 16 bits, 5-5-5: 0x7C00 full red, 0x001F full blue.
        {"16 bit",
         Bitmap(2, 16, 0, {}, {0x1F, 0x00, 0x00, 0x7C, 0x00, 0x7C, 0x1F, 0x00}),
         {Rgb{255, 0, 0}, Rgb{0, 0, 255}, Rgb{0, 0, 255}, Rgb{255, 0, 0}}},
    };
    for (const DecodeCase& c : cases) {
        const Expected<RgbaImage> decoded = DecodeBmp(c.file);
        ASSERT_EQ(test::FailureText(decoded), "") << c.what;
        const RgbaImage& image = *decoded;
        ASSERT_EQ(image.width, 2) << c.what;
        ASSERT_EQ(image.height, 2) << c.what;
        for (int i = 0; i < 4; ++i) {
            const uint8_t* pixel = &image.pixels[i * 4];
            EXPECT_EQ((Rgb{pixel[0], pixel[1], pixel[2]}), c.expected[i])
                << c.what << " pixel " << i;
            EXPECT_EQ(pixel[3], 255) << c.what;
        }
    }
}

TEST(BmpDecoder, RefusesWhatIsNoBitmapOrUnsupported) {
    const std::vector<uint8_t> cases[] = {
        {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        Bitmap(0, 8, 0, TwoColours, {}),
        Bitmap(2, 8, 4, TwoColours, {}),   // JPEG inside
        Bitmap(-2, 8, 1, TwoColours, {}),  // top-down RLE
        Bitmap(2, 7, 0, TwoColours, {}),
        // Cut short: the rows of 2 pixels of 3 bytes need 8 + 6 bytes.
        Bitmap(2, 24, 0, {}, {255, 128, 0, 0, 0, 128, 0, 0, 0, 0, 128, 255, 128}),
        // RLE8: the bottom row, then half the top one and no end of bitmap.
        Bitmap(2, 8, 1, TwoColours, {2, 1, 0, 0, 1, 0}),
        // RLE8: a literal stretch of 4 indices with only 2 of them in the file.
        Bitmap(2, 8, 1, TwoColours, {0, 4, 1, 1}),
    };
    for (const auto& file : cases) {
        EXPECT_NE(test::FailureText(DecodeBmp(file)), "");
    }
}

}  // namespace
}  // namespace glint
