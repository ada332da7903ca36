// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace glint {

inline constexpr int CanvasWidth = 640;
inline constexpr int CanvasHeight = 480;
inline constexpr int CanvasPixels = CanvasWidth * CanvasHeight;

// The map: its centre (where rings and crosshairs are drawn and a strike at offset 0, 0 is
// plotted) and its area, columns 0 - 492 (inclusive) left of the caption panel.
inline constexpr int MapCentreX = 246;
inline constexpr int MapCentreY = 240;
inline constexpr int MapRight = 492;
inline constexpr int MapBottom = CanvasHeight - 1;

// A pixel of the picture: x from 0 (left) to 639, y from 0 (top) to 479.
struct CanvasPoint {
    int16_t x;
    int16_t y;
    bool operator==(const CanvasPoint&) const = default;
};

// A rectangle of the picture from `left`, `top` to `right`, `bottom` (inclusive), grown pixel
// by pixel; empty until the first.
struct CanvasRect {
    int left = CanvasWidth;
    int top = CanvasHeight;
    int right = -1;
    int bottom = -1;

    bool Empty() const { return right < left; }
    void Include(int x, int y) {
        left = x < left ? x : left;
        right = x > right ? x : right;
        top = y < top ? y : top;
        bottom = y > bottom ? y : bottom;
    }
};

// The one picture, for the static picture and the frames alike: 640 x 480 palette indices 0-15
// stored row by row (element y * 640 + x), as the GIF stores them.
class FrameCanvas {
public:
    FrameCanvas() : pixels(CanvasPixels, 0) {}

    uint8_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y * CanvasWidth + x)]; }
    uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * CanvasWidth + x)]; }
    uint8_t* Data() { return pixels.data(); }
    const uint8_t* Data() const { return pixels.data(); }
    void Clear();

private:
    std::vector<uint8_t> pixels;
};

}  // namespace glint
