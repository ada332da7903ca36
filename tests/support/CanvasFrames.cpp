// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/CanvasFrames.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "drawing/BitmapFont.h"

#include "engine/Palette.h"

namespace glint::test {

namespace {

// One text the obvious way, glyph by glyph from the font's table (bit k of a row byte is
// column k), clipped at the canvas's right edge: the clock never reaches another edge.
void DrawTextPlainly(FrameCanvas& canvas, int left, int top, const std::string& text) {
    const BitmapFont& font = BitmapFont::Shared();
    for (size_t i = 0; i < text.size(); ++i) {
        const auto glyph = static_cast<uint8_t>(text[i]);
        for (int row = 0; row < 16; ++row) {
            for (int column = 0; column < 8; ++column) {
                const int x = left + 8 * static_cast<int>(i) + column;
                if (x < CanvasWidth && (font.GlyphRow(glyph, row) >> column & 1) != 0) {
                    canvas.At(x, top + row) = 15;
                }
            }
        }
    }
}

}  // namespace

FrameCanvas FilledCanvas() {
    FrameCanvas canvas;
    std::fill(canvas.Data(), canvas.Data() + CanvasPixels, CanvasBackground);
    return canvas;
}

void DrawClockPlainly(FrameCanvas& canvas, const COleDateTime& time) {
    for (int x = 500; x < 640; ++x) {
        for (int y = 270; y <= 300; ++y) {
            canvas.At(x, y) = 0;
        }
    }
    char date[48];
    std::snprintf(date, sizeof date, "%i-%i-%i", time.GetDay(), time.GetMonth(), time.GetYear());
    DrawTextPlainly(canvas, 500, 270, date);
    DrawTextPlainly(canvas, 500, 285, time.Format("%H:%M:%S"));
}

void EncodeCanvas(GifFrameEncoder& encoder, const FrameCanvas& canvas, int delay, ByteSink& out) {
    std::vector<uint8_t> blocks;
    encoder.EncodeFrame(canvas, delay, blocks);
    out.Write(blocks);
}

}  // namespace glint::test
