// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "engine/FrameCanvas.h"
#include "exportsettings/ExportSettings.h"

namespace glint {

// Range rings of the chosen range around the map centre, and their distance labels when
// `labelRings` is 1. A `zoom` outside 0-2 draws nothing.
void DrawRangeRings(const ExportSettings& settings, FrameCanvas& canvas);
// The eight-octant midpoint walk; no clipping (the caller keeps the circle on the canvas).
void DrawCircle(FrameCanvas& canvas, int cx, int cy, int r, uint8_t colour);
// A cross of 21 x 21 pixels in the overlay colour at the map centre.
void DrawCrosshairs(FrameCanvas& canvas);

}  // namespace glint
