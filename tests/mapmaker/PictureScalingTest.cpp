// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/PictureScaling.h"

#include <gtest/gtest.h>

namespace glint {
namespace {

// A picture of one row whose pixels have the given red values (green and blue 0, opaque).
RgbaImage Row(const std::vector<uint8_t>& reds) {
    RgbaImage image;
    image.width = static_cast<int>(reds.size());
    image.height = 1;
    for (const uint8_t red : reds) {
        image.pixels.insert(image.pixels.end(), {red, 0, 0, 255});
    }
    return image;
}

std::vector<int> Reds(const std::vector<uint8_t>& pixels) {
    std::vector<int> reds;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        reds.push_back(pixels[i]);
    }
    return reds;
}

TEST(PictureScaling, AveragesWhereItShrinksAndInterpolatesWhereItGrows) {
    const struct {
        std::vector<uint8_t> from;
        std::vector<int> to;
    } cases[] = {
        {{0, 255}, {128}},               // 127.5, rounded
        {{0, 100, 200, 40}, {50, 120}},  // pairs
        {{0, 90, 180}, {30, 150}},       // 2/3 + 1/3 of the middle pixel, and back
        {{0, 200}, {0, 50, 150, 200}},   // centres at 0 (clamped), 0.25, 0.75, 1 (clamped)
        {{77}, {77, 77, 77}},            // one pixel everywhere
        {{10, 20, 30}, {10, 20, 30}},    // the same size
    };
    for (const auto& c : cases) {
        const RgbaImage image = Row(c.from);
        EXPECT_EQ(Reds(ScalePicture(image, static_cast<int>(c.to.size()), 1)), c.to);
    }
}

TEST(PictureScaling, ScalesRowsAsColumns) {
    // A column of 0, 100, 200, 40 halves to 50, 120; the alpha of opaque pixels stays 255.
    RgbaImage column;
    column.width = 1;
    column.height = 4;
    column.pixels = {0, 0, 0, 255, 100, 0, 0, 255, 200, 0, 0, 255, 40, 0, 0, 255};
    const std::vector<uint8_t> scaled = ScalePicture(column, 3, 2);
    EXPECT_EQ(scaled, (std::vector<uint8_t>{50,  0, 0, 255, 50,  0, 0, 255, 50,  0, 0, 255,  //
                                            120, 0, 0, 255, 120, 0, 0, 255, 120, 0, 0, 255}));
}

}  // namespace
}  // namespace glint
