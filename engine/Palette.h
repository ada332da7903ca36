// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>

namespace glint {

// Palette indices with fixed roles in every file.
inline constexpr int16_t OverlayColour = 13;  // rings, labels, crosshairs, captions
inline constexpr int16_t StrikeColour = 14;   // every marked pixel
inline constexpr int16_t ClockColour = 15;    // period values and the frame clock
inline constexpr int16_t StrikeMark = 16;     // added to a pixel value to mark a strike
inline constexpr int PaletteEntries = 16;

// A GIF global colour table: 16 entries of red, green, blue.
using Palette = std::array<uint8_t, PaletteEntries * 3>;

// Written whenever no map is imported. The dark levels are 129, the light grey 194.
inline constexpr Palette DefaultPalette = {
    0, 0,   0,   129, 0,   0,   0,   129, 129, 129, 129, 0,   0, 0,   129, 129,
    0, 129, 0,   129, 129, 194, 194, 194, 129, 129, 129, 255, 0, 0,   0,   255,
    0, 255, 255, 0,   0,   0,   255, 0,   125, 109, 255, 255, 0, 255, 255, 255};

}  // namespace glint
