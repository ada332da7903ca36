// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/Palette.h"

namespace glint {

// The index each colour of the pictures takes in a file (file index by picture index).
using ColourOrder = std::array<uint8_t, PaletteEntries>;

inline constexpr ColourOrder PictureColourOrder = {0, 1, 2,  3,  4,  5,  6,  7,
                                                   8, 9, 10, 11, 12, 13, 14, 15};

// `palette` with each picture colour moved to its file index.
[[nodiscard]] constexpr Palette ReorderPalette(const Palette& palette, const ColourOrder& order) {
    Palette reordered{};
    for (size_t colour = 0; colour < order.size(); ++colour) {
        for (size_t channel = 0; channel < 3; ++channel) {
            reordered[order[colour] * 3 + channel] = palette[colour * 3 + channel];
        }
    }
    return reordered;
}

}  // namespace glint
