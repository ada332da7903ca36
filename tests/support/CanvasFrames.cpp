// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/CanvasFrames.h"

#include <vector>

#include "engine/Palette.h"

namespace glint::test {

void DecayStrikes(FrameCanvas& canvas) {
    for (int x = 0; x < CanvasWidth; ++x) {
        for (int y = 0; y < CanvasHeight; ++y) {
            if (canvas.At(x, y) > ClockColour) {
                canvas.At(x, y) = static_cast<int16_t>(canvas.At(x, y) - StrikeMark);
            }
        }
    }
}

void EncodeCanvas(GifFrameEncoder& encoder, const FrameCanvas& canvas, int delay, ByteSink& out) {
    std::vector<uint8_t> rows(CanvasPixels);
    CanvasToRowIndices(canvas, rows.data());
    std::vector<uint8_t> blocks;
    encoder.EncodeIndices(rows.data(), delay, blocks);
    out.Write(blocks);
}

}  // namespace glint::test
