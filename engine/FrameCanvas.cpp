// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FrameCanvas.h"

#include <algorithm>

#include "engine/Palette.h"

namespace glint {

void FrameCanvas::Clear() {
    std::fill(pixels.begin(), pixels.end(), int16_t{0});
}

void DecayStrikes(FrameCanvas& canvas) {
    int16_t* pixel = canvas.Data();
    // Branch-free, so the compiler can vectorise the pass.
    for (int i = 0; i < CanvasPixels; ++i) {
        pixel[i] = static_cast<int16_t>(pixel[i] - (pixel[i] > ClockColour ? StrikeMark : 0));
    }
}

}  // namespace glint
