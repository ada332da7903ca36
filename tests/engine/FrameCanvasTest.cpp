// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FrameCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/GifFrameEncoder.h"
#include "tests/support/GifDecoder.h"

namespace glint {
namespace {

// Pixels drawn with At appear in the file where the GIF's row order puts them: giflib's row
// y, column x. A swapped x and y, a wrong row length or an offset moves a marker.
TEST(FrameCanvas, AFileShowsEachPixelWhereItWasDrawn) {
    const struct {
        int x, y;
        uint8_t index;
    } markers[] = {
        {0, 0, 1}, {1, 0, 2}, {0, 1, 3}, {639, 0, 4}, {0, 479, 5}, {639, 479, 6}, {246, 240, 7},
    };
    FrameCanvas canvas;
    for (const auto& m : markers) {
        canvas.At(m.x, m.y) = m.index;
    }
    GifFrameEncoder encoder;
    std::vector<uint8_t> frame;
    encoder.EncodeFrame(canvas, 10, frame);
    const test::DecodedGif gif = test::DecodeBareFrames(frame);
    ASSERT_TRUE(gif.ok) << gif.error;
    ASSERT_EQ(gif.frames.size(), 1u);
    const std::vector<uint8_t>& shown = gif.frames[0].indices;
    ASSERT_EQ(shown.size(), 640u * 480u);
    for (const auto& m : markers) {
        EXPECT_EQ(shown[static_cast<size_t>(m.y) * 640 + static_cast<size_t>(m.x)], m.index)
            << m.x << ", " << m.y;
    }
    EXPECT_EQ(std::count(shown.begin(), shown.end(), uint8_t{0}),
              640 * 480 - static_cast<long>(std::size(markers)));
}

TEST(FrameCanvas, StartsAndClearsToIndexZeroEverywhere) {
    FrameCanvas canvas;
    auto allZero = [&canvas] {
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                if (canvas.At(x, y) != 0) {
                    return false;
                }
            }
        }
        return true;
    };
    EXPECT_TRUE(allZero());
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            canvas.At(x, y) = 15;
        }
    }
    canvas.Clear();
    EXPECT_TRUE(allZero());
}

}  // namespace
}  // namespace glint
