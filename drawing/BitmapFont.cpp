#include "drawing/BitmapFont.h"

namespace glint {

// Placeholder tables until the font is generated.
BitmapFont::BitmapFont() : glyphRows{}, digitRows{} {}

const BitmapFont& BitmapFont::Shared() {
    static const BitmapFont font;
    return font;
}

void DrawGlyph(FrameCanvas& canvas, int16_t x, int16_t y, uint8_t glyph, int16_t colour) {
    const uint8_t* rows = &BitmapFont::Shared().glyphRows[glyph * 16u];
    for (int r = 0; r < 16; ++r) {
        for (int k = 0; k < 8; ++k) {
            const int px = x + k;
            const int py = y + r;
            if ((rows[r] >> k & 1) != 0 && px >= 0 && px < CanvasWidth && py >= 0 &&
                py < CanvasHeight) {
                canvas.At(px, py) = colour;
            }
        }
    }
}

void DrawString(FrameCanvas& canvas, int x, int y, std::string_view text, int colour) {
    for (size_t i = 0; i < text.size(); ++i) {
        DrawGlyph(canvas, static_cast<int16_t>(x + 8 * static_cast<int>(i)), static_cast<int16_t>(y),
                  static_cast<uint8_t>(text[i]), static_cast<int16_t>(colour));
    }
}

}  // namespace glint
