// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/PaintedFrames.h"

#include <algorithm>
#include <cmath>

namespace glint::test {
namespace {

// Builds RGBA test pictures of a fixed size from a colour function and softens them with a box
// blur. Both functions address pixels through At, row by row from the top.
constexpr int Channels = 4;

// Byte offset of a pixel's red channel: (1, 2) is (2 * 640 + 1) * 4 = 5124.
size_t At(int x, int y) {
    return (static_cast<size_t>(y) * PaintedWidth + x) * Channels;
}

}  // namespace

PaintedFrame PaintFrame(const Paint& paint) {
    PaintedFrame frame(static_cast<size_t>(PaintedWidth) * PaintedHeight * Channels);
    for (int y = 0; y < PaintedHeight; ++y) {
        for (int x = 0; x < PaintedWidth; ++x) {
            const auto colour = paint(x, y);
            uint8_t* p = &frame[At(x, y)];
            for (int c = 0; c < 3; ++c) {
                p[c] = static_cast<uint8_t>(std::clamp(std::lround(colour[c]), 0L, 255L));
            }
            p[3] = 255;
        }
    }
    return frame;
}

PaintedFrame Blurred(const PaintedFrame& frame) {
    // Starting from a copy keeps the border pixels and the alpha channel.
    PaintedFrame out(frame);
    for (int y = 1; y < PaintedHeight - 1; ++y) {
        for (int x = 1; x < PaintedWidth - 1; ++x) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        // Sums read `frame`, not `out`, so pixels already blurred do not feed into
                        // their neighbours.
                        sum += frame[At(x + dx, y + dy) + c];
                    }
                }
                // The division drops the fraction: one 255 among eight zeros gives 28.
                out[At(x, y) + c] = static_cast<uint8_t>(sum / 9);
            }
        }
    }
    return out;
}

}  // namespace glint::test
