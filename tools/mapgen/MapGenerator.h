// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "io/Status.h"

namespace glint {

// A sample background map for the range `zoom` (0 = 100 mi, 1 = 200 mi, 2 = 300 mi): the whole
// file of a 640 x 480, 4-bit, uncompressed Windows bitmap. The three ranges show one made-up
// landscape (coast, lakes, rivers, towns) at the scales strikes are plotted at, so a strike
// lands on the same spot of the landscape in every range. Pixels use colours 0-12 only.
std::vector<uint8_t> GenerateSampleMap(int zoom);

// Writes map-100mi.bmp, map-200mi.bmp, map-300mi.bmp into `folder` (created if missing) and
// gives their paths. A failure names what failed.
Expected<std::vector<std::string>> WriteSampleMaps(const std::string& folder);

}  // namespace glint
