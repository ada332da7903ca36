// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/FrameCanvas.h"

namespace glint {

// The built-in font: 256 glyphs of 8 x 16 pixels (bit 0 = leftmost pixel) and the ten 8 x 8
// seven-segment digits of the ring labels (bit 7 = leftmost pixel, rows 0-7 used).
class BitmapFont {
public:
    static const BitmapFont& Shared();  // the tables never change: one instance serves all

    // Row `row` (0-15) of a glyph.
    uint8_t GlyphRow(uint8_t glyph, int row) const {
        return glyphRows[glyph * size_t{RowsPerEntry} + static_cast<size_t>(row)];
    }
    // Row `row` (0-7) of the digit `digit` (0-9).
    uint8_t DigitRow(int digit, int row) const {
        return digitRows[static_cast<size_t>(digit * RowsPerEntry + row)];
    }

private:
    static constexpr int RowsPerEntry = 16;
    BitmapFont();

    std::array<uint8_t, 256 * RowsPerEntry> glyphRows;
    std::array<uint8_t, 10 * RowsPerEntry> digitRows;
};

// Draws glyph `glyph` with its top-left pixel at (x, y); set bits get `colour`, clear bits are
// left alone, pixels outside the canvas are skipped one by one.
void DrawGlyph(FrameCanvas& canvas, int16_t x, int16_t y, uint8_t glyph, uint8_t colour);
// Draws every byte of `text` as its own glyph, advancing 8 pixels per byte.
void DrawString(FrameCanvas& canvas, int x, int y, std::string_view text, uint8_t colour);

}  // namespace glint
