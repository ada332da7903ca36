// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>

namespace glint {

// Palette indices with fixed roles in every file.
inline constexpr uint8_t OverlayColour = 13;  // rings, labels, crosshairs, captions
inline constexpr uint8_t StrikeColour = 14;   // every marked pixel
inline constexpr uint8_t ClockColour = 15;    // period values and the frame clock
inline constexpr int PaletteEntries = 16;

// A GIF global colour table: 16 entries of red, green, blue.
using Palette = std::array<uint8_t, PaletteEntries * 3>;

struct PaletteColour {
    uint8_t red, green, blue;
};

// Written whenever no map is imported. The dark levels are 129, the light grey 194.
// clang-format off
inline constexpr std::array<PaletteColour, PaletteEntries> DefaultColours = {{
    /*  0 */ {0, 0, 0},
    /*  1 */ {129, 0, 0},
    /*  2 */ {0, 129, 0},
    /*  3 */ {129, 129, 0},
    /*  4 */ {0, 0, 129},
    /*  5 */ {129, 0, 129},
    /*  6 */ {0, 129, 129},
    /*  7 */ {194, 194, 194},
    /*  8 */ {129, 129, 129},
    /*  9 */ {255, 0, 0},
    /* 10 */ {0, 255, 0},
    /* 11 */ {255, 255, 0},
    /* 12 */ {0, 0, 255},
    /* 13 */ {0, 125, 109},    // OverlayColour
    /* 14 */ {255, 255, 0},    // StrikeColour
    /* 15 */ {255, 255, 255},  // ClockColour
}};
// clang-format on

constexpr Palette ToPalette(const std::array<PaletteColour, PaletteEntries>& colours) {
    Palette palette{};
    for (int i = 0; i < PaletteEntries; ++i) {
        palette[i * 3] = colours[i].red;
        palette[i * 3 + 1] = colours[i].green;
        palette[i * 3 + 2] = colours[i].blue;
    }
    return palette;
}

inline constexpr Palette DefaultPalette = ToPalette(DefaultColours);

}  // namespace glint
