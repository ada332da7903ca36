// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/BitmapFont.h"

#include "drawing/GlyphTable.h"

namespace glint {
namespace {

constexpr int DigitCount = 10;
constexpr int DigitRowsUsed = 8;
constexpr int GlyphHeight = 16;

// Seven-segment digits of the ring labels, rows 0-7, bit 7 = leftmost pixel. 0x3c is a
// horizontal bar, 0x42 both uprights, 0x40 the left and 0x02 the right upright.
constexpr uint8_t SegmentDigits[DigitCount][DigitRowsUsed] = {
    {0x00, 0x3c, 0x42, 0x42, 0x42, 0x42, 0x42, 0x3c},  // 0
    {0x00, 0x02, 0x02, 0x02, 0x02, 0x02, 0x02, 0x02},  // 1
    {0x00, 0x3c, 0x02, 0x02, 0x3c, 0x40, 0x40, 0x3c},  // 2
    {0x00, 0x3c, 0x02, 0x02, 0x3c, 0x02, 0x02, 0x3c},  // 3
    {0x00, 0x42, 0x42, 0x42, 0x3c, 0x02, 0x02, 0x02},  // 4
    {0x00, 0x3c, 0x40, 0x40, 0x3c, 0x02, 0x02, 0x3c},  // 5
    {0x00, 0x3c, 0x40, 0x40, 0x3c, 0x42, 0x42, 0x3c},  // 6
    {0x00, 0x3c, 0x02, 0x02, 0x02, 0x02, 0x02, 0x02},  // 7
    {0x00, 0x3c, 0x42, 0x42, 0x3c, 0x42, 0x42, 0x3c},  // 8
    {0x00, 0x3c, 0x42, 0x42, 0x3c, 0x02, 0x02, 0x3c},  // 9
};

}  // namespace

BitmapFont::BitmapFont() : glyphRows(GlyphTable), digitRows{} {
    for (int d = 0; d < DigitCount; ++d) {
        for (int r = 0; r < DigitRowsUsed; ++r) {
            digitRows[static_cast<size_t>(d * RowsPerEntry + r)] = SegmentDigits[d][r];
        }
    }
}

const BitmapFont& BitmapFont::Shared() {
    static const BitmapFont font;
    return font;
}

void DrawGlyph(FrameCanvas& canvas, int16_t x, int16_t y, uint8_t glyph, uint8_t colour) {
    constexpr int GlyphWidth = 8;
    const BitmapFont& font = BitmapFont::Shared();
    for (int r = 0; r < GlyphHeight; ++r) {
        const int py = y + r;
        if (py < 0 || py >= CanvasHeight) {
            continue;
        }
        for (int k = 0; k < GlyphWidth; ++k) {
            const int px = x + k;
            if ((font.GlyphRow(glyph, r) >> k & 1) != 0 && px >= 0 && px < CanvasWidth) {
                canvas.At(px, py) = colour;
            }
        }
    }
}

void DrawString(FrameCanvas& canvas, int x, int y, std::string_view text, uint8_t colour) {
    constexpr int Advance = 8;
    // Glyphs wholly off the canvas are skipped here, so that a long text never wraps around
    // the 16-bit coordinates of DrawGlyph and shows up again on the left.
    long long left = x;
    for (size_t i = 0; i < text.size() && left < CanvasWidth; ++i, left += Advance) {
        if (left + Advance <= 0 || y + GlyphHeight <= 0 || y >= CanvasHeight) {
            continue;
        }
        DrawGlyph(canvas, static_cast<int16_t>(left), static_cast<int16_t>(y),
                  static_cast<uint8_t>(text[i]), colour);
    }
}

}  // namespace glint
