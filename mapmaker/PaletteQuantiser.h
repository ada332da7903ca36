// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace glint {

struct QuantisedPicture {
    std::vector<std::array<uint8_t, 3>> palette;  // at most the colours asked
    std::vector<uint8_t> indices;                 // one a pixel, into `palette`
};

// Reduces opaque RGBA pixels (alpha ignored) to at most `colours` (1-256) colours: median cut
// on a 5-bit-a-channel histogram, refined by k-means and medians on the same, with colours
// moved to where they lower the total distance most; then each pixel mapped to the nearest
// colour with `dithering` (0 none, 1 full) of Floyd-Steinberg error diffusion.
// Our own code, for the builds without libimagequant. `width` * `height` * 4 bytes in.
QuantisedPicture QuantiseColours(const std::vector<uint8_t>& rgba, int width, int height,
                                 int colours, float dithering);

}  // namespace glint
