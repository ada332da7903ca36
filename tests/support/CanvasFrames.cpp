// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/CanvasFrames.h"

#include <cstdio>
#include <vector>

#include "drawing/BitmapFont.h"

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

void DrawClockPlainly(FrameCanvas& canvas, const COleDateTime& time) {
    for (int x = 500; x < 640; ++x) {
        for (int y = 270; y <= 300; ++y) {
            canvas.At(x, y) = 0;
        }
    }
    char date[48];
    std::snprintf(date, sizeof date, "%i-%i-%i", time.GetDay(), time.GetMonth(), time.GetYear());
    DrawString(canvas, 500, 270, date, 15);
    DrawString(canvas, 500, 285, time.Format("%H:%M:%S"), 15);
}

void EncodeCanvas(GifFrameEncoder& encoder, const FrameCanvas& canvas, int delay, ByteSink& out) {
    std::vector<uint8_t> rows(CanvasPixels);
    CanvasToRowIndices(canvas, rows.data());
    std::vector<uint8_t> blocks;
    encoder.EncodeIndices(rows.data(), delay, blocks);
    out.Write(blocks);
}

}  // namespace glint::test
