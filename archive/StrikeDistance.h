// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace glint {

// What orders strikes by their distance from the site at the map centre: the squared length
// of their offsets. The offsets' units are the same in x and y.
inline int64_t DistanceOrder(int offsetX, int offsetY) {
    return int64_t{offsetX} * offsetX + int64_t{offsetY} * offsetY;
}

// The distance of a strike from the site in the ring labels' unit (`units` 0 miles,
// 1 kilometres), rounded to the nearest whole: the scale of the plot's rows and the rings.
int StrikeDistance(int offsetX, int offsetY, int units);

// The compass point of eight (N, NE, E, SE, S, SW, W, NW) in which a strike lies as seen from
// the site, y growing southwards; empty for a strike at the site itself.
const char* StrikeBearing(int offsetX, int offsetY);

}  // namespace glint
