// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <optional>

#include "engine/FrameCanvas.h"
#include "exportsettings/ExportSettings.h"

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

// The pixel of a strike at the given offsets for `zoom` 0 (100 mi), 1 (200 mi) or 2 (300 mi);
// none when it lies outside the map area or `zoom` has no transform. Integer arithmetic,
// quotients truncated toward zero.
std::optional<CanvasPoint> StrikePixel(int offsetX, int offsetY, int zoom);

}  // namespace glint
