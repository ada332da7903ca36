// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/PictureFile.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/mapmaker/PictureWriters.h"
#include "tests/support/FailureText.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

using Rgba = std::array<int, 4>;
constexpr Rgba Clear = {0, 0, 0, 0};
constexpr Rgba Red = {200, 30, 30, 255};
constexpr Rgba Green = {40, 180, 60, 255};
constexpr Rgba Blue = {30, 60, 210, 255};
constexpr Rgba Yellow = {230, 220, 80, 255};

// A width x height picture of four flat quadrants: red, green over blue, yellow.
std::vector<Rgba> Quadrants(int width, int height) {
    std::vector<Rgba> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgba colours[] = {Red, Green, Blue, Yellow};
            pixels.push_back(colours[(y * 2 / height) * 2 + x * 2 / width]);
        }
    }
    return pixels;
}

std::vector<uint8_t> Samples(const std::vector<Rgba>& pixels, int components) {
    std::vector<uint8_t> samples;
    for (const Rgba& pixel : pixels) {
        for (int c = 0; c < components; ++c) {
            samples.push_back(static_cast<uint8_t>(pixel[c]));
        }
    }
    return samples;
}

struct DecodeCase {
    const char* what;
    std::string file;
    int width;
    int height;
    std::vector<Rgba> expected;
    int tolerance;  // lossy JPEG
};

std::vector<DecodeCase> DecodeCases() {
    std::vector<DecodeCase> cases;
    // PNG: a transparent pixel keeps its alpha.
    const std::vector<Rgba> withHole = {Red, Clear, Blue, Green, Yellow, Red};
    cases.push_back(
        {"PNG with alpha", test::PngFile(3, 2, Samples(withHole, 4)), 3, 2, withHole, 0});
    // JPEG: quadrants of one colour each, on the edges of the 8 x 8 blocks, come back nearly
    // exact at quality 100.
    const std::vector<Rgba> quadrants = Quadrants(32, 32);
    const std::string sequential = test::JpegFile(32, 32, 3, Samples(quadrants, 3));
    cases.push_back({"JPEG", sequential, 32, 32, quadrants, 6});
    cases.push_back({"JPEG progressive",
                     test::JpegFile(32, 32, 3, Samples(quadrants, 3), test::JpegScans::Progressive),
                     32, 32, quadrants, 6});
    cases.push_back({"JPEG grey", test::JpegFile(8, 8, 1, std::vector<uint8_t>(64, 100)), 8, 8,
                     std::vector<Rgba>(64, Rgba{100, 100, 100, 255}), 2});
    // Adobe stores CMYK inverted: 255 is no ink. Red is magenta and yellow ink, no cyan, no black.
    std::vector<uint8_t> cmyk;
    for (int i = 0; i < 64; ++i) {
        cmyk.insert(cmyk.end(), {255, 0, 0, 255});
    }
    cases.push_back({"JPEG CMYK", test::JpegFile(8, 8, 4, cmyk), 8, 8,
                     std::vector<Rgba>(64, Rgba{255, 0, 0, 255}), 2});
    // GIF: an interlaced image of 2 x 9 at (1, 1) on a screen of 3 x 10; index 2 transparent,
    // and the screen around the image transparent too.
    const std::vector<std::array<uint8_t, 3>> colours = {
        {200, 30, 30}, {40, 180, 60}, {0, 0, 0}, {30, 60, 210}};
    test::GifImage interlaced{1, 1, 2, 9, true, 2, {}};
    std::vector<Rgba> screen(30, Clear);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 2; ++x) {
            const int index = (x + y) % 4;
            interlaced.indices.push_back(static_cast<uint8_t>(index));
            const Rgba fromTable[] = {Red, Green, Clear, Blue};
            screen[(y + 1) * 3 + x + 1] = fromTable[index];
        }
    }
    cases.push_back({"GIF interlaced with a transparent index",
                     test::GifFile(3, 10, colours, {interlaced}), 3, 10, screen, 0});
    // Only the first image of an animation counts.
    const test::GifImage first{0, 0, 2, 1, false, -1, {0, 3}};
    const test::GifImage second{0, 0, 2, 1, false, -1, {1, 1}};
    cases.push_back(
        {"GIF animation", test::GifFile(2, 1, colours, {first, second}), 2, 1, {Red, Blue}, 0});
    return cases;
}

TEST(PictureFile, DecodesEachFormatToItsPixels) {
    test::TempDir dir;
    for (const DecodeCase& c : DecodeCases()) {
        const std::string path = dir.File("picture");
        test::WriteFileBytes(path, c.file);
        const Expected<RgbaImage> decoded = DecodePicture(path);
        ASSERT_EQ(test::FailureText(decoded), "") << c.what;
        const RgbaImage& image = *decoded;
        ASSERT_EQ(image.width, c.width) << c.what;
        ASSERT_EQ(image.height, c.height) << c.what;
        ASSERT_EQ(image.pixels.size(), c.expected.size() * 4) << c.what;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            for (int channel = 0; channel < 4; ++channel) {
                ASSERT_NEAR(image.pixels[i * 4 + channel], c.expected[i][channel], c.tolerance)
                    << c.what << ", pixel " << i << ", channel " << channel;
            }
        }
    }
}

// Files cut short anywhere in their pixel data give no picture; the libraries alone would give
// one with the missing part black or grey.
TEST(PictureFile, RefusesDataThatEndsEarly) {
    const std::vector<Rgba> quadrants = Quadrants(64, 64);
    const std::vector<uint8_t> colours = Samples(quadrants, 3);
    const std::vector<std::array<uint8_t, 3>> table = {
        {200, 30, 30}, {40, 180, 60}, {30, 60, 210}, {230, 220, 80}};
    test::GifImage image{0, 0, 64, 64, false, -1, {}};
    for (int i = 0; i < 64 * 64; ++i) {
        image.indices.push_back(static_cast<uint8_t>(i * 7 % 4));
    }
    const auto half = [](const std::string& file) { return file.substr(0, file.size() / 2); };
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"PNG", half(test::PngFile(64, 64, Samples(quadrants, 4)))},
        {"JPEG", half(test::JpegFile(64, 64, 3, colours))},
        {"JPEG without its end marker",
         [&] {
             const std::string whole = test::JpegFile(64, 64, 3, colours);
             return whole.substr(0, whole.size() - 2);
         }()},
        {"JPEG progressive",
         half(test::JpegFile(64, 64, 3, colours, test::JpegScans::Progressive))},
        // libjpeg only warns of the data that is missing before the marker.
        {"JPEG cut at half with its end marker appended",
         half(test::JpegFile(64, 64, 3, colours)) + "\xFF\xD9"},
        {"JPEG progressive cut at half with its end marker appended",
         half(test::JpegFile(64, 64, 3, colours, test::JpegScans::Progressive)) + "\xFF\xD9"},
        {"GIF", half(test::GifFile(64, 64, table, {image}))},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        const std::string path = dir.File("cut");
        test::WriteFileBytes(path, c.file);
        const std::string error = test::FailureText(DecodePicture(path));
        EXPECT_NE(error.find("The picture " + path + " "), std::string::npos) << c.what << error;
    }
}

}  // namespace
}  // namespace glint
