// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

#include "io/Status.h"
#include "mapmaker/MapBitmap.h"

namespace glint {

// Dithering for the gradients of photos with little noise on maps: half of full.
inline constexpr float MapDithering = 0.5f;

// Reduces a 640 x 480 RGBA frame (opaque) to the map colours 0-12 of `picture`. Linux builds
// use libimagequant, Windows builds our own quantiser. A failure says what failed.
Status QuantiseFrame(const std::vector<uint8_t>& frame, MapPicture& picture);

}  // namespace glint
