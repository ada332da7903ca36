// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/FrameCanvas.h"
#include "mapmaker/GshhgReader.h"
#include "mapmaker/RangeGrid.h"
#include "mapmaker/SiteProjection.h"

namespace glint {

// One value per canvas pixel, row by row (element y * 640 + x).
using PixelPlane = std::array<uint8_t, CanvasPixels>;

// Sets every map-area pixel (columns 0-492) to the shoreline level at its middle: 0 sea,
// 1 land, 2 lake, 3 island in a lake, 4 pond on such an island. Pixels that no bin covers
// stay as they were.
void FillShoreLevels(const std::vector<ShoreBin>& bins, const SiteProjection& projection,
                     const RangeGrid& grid, PixelPlane& levels);

}  // namespace glint
