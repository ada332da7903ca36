// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/FrameCanvas.h"

namespace glint {

// One frame as the GIF stores it: 640 x 480 palette indices 0-15, row by row (element
// y * 640 + x). Frames are composed and compressed in this layout; only the static picture is
// drawn on the column-major canvas, and converted once per export.
class FrameImage {
public:
    FrameImage() : pixels(CanvasPixels, 0) {}

    uint8_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y * CanvasWidth + x)]; }
    uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * CanvasWidth + x)]; }
    uint8_t* Data() { return pixels.data(); }
    const uint8_t* Data() const { return pixels.data(); }

private:
    std::vector<uint8_t> pixels;
};

}  // namespace glint
