// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>

#include "engine/ExportSettings.h"
#include "engine/FrameCanvas.h"
#include "engine/Palette.h"

namespace glint {

// The strike transform of one range: pixel x = MapCentreX + trunc(offsetX * numeratorX /
// denominator), y likewise with numeratorY. x is 41/40 of y; zoom 1 has half and zoom 2 a third
// of the scale of zoom 0.
struct StrikeScale {
    int numeratorX;
    int numeratorY;
    int denominator;
};
inline constexpr std::array<StrikeScale, RangeCount> StrikeScales = {{
    {738, 720, 7680},
    {738, 720, 15360},
    {246, 240, 7680},
}};

// Canvas index (x * 480 + y) of a strike at the given offsets for `zoom` 0 (100 mi), 1 (200 mi)
// or 2 (300 mi); -1 when the pixel lies outside the map area or `zoom` has no transform.
// Integer arithmetic, quotients truncated toward zero.
int32_t StrikeCanvasIndex(int offsetX, int offsetY, int zoom);

// Adds the strike mark to a pixel that carries none yet (values 15 or less).
inline void MarkStrikePixel(int16_t& value) {
    if (value <= ClockColour) {
        value = static_cast<int16_t>(value + StrikeMark);
    }
}

}  // namespace glint
