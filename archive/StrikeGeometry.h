// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "engine/FrameCanvas.h"
#include "engine/Palette.h"

namespace glint {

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
