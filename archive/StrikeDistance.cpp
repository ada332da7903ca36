// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/StrikeDistance.h"

#include <cmath>
#include <numbers>

#include "archive/StrikeGeometry.h"

namespace glint {
namespace {

// The outermost ring, 236 pixels out, lies 100 miles out at zoom 0, where an offset unit is
// 720/7680 of a row.
constexpr double RingRadiusPixels = 236.0;
constexpr double MilesAtRing = 100.0;
constexpr double MilesPerOffset =
    MilesAtRing * StrikeScales[0].numeratorY / (RingRadiusPixels * StrikeScales[0].denominator);
constexpr double KilometresPerMile = 1.6;  // as the ring labels count
constexpr const char* CompassPoints[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
constexpr double DegreesPerPoint = 45.0;

}  // namespace

int StrikeDistance(int offsetX, int offsetY, int units) {
    const double miles =
        std::sqrt(static_cast<double>(DistanceOrder(offsetX, offsetY))) * MilesPerOffset;
    return static_cast<int>(std::lround(units == 1 ? miles * KilometresPerMile : miles));
}

const char* StrikeBearing(int offsetX, int offsetY) {
    if (offsetX == 0 && offsetY == 0) {
        return "";
    }
    // Clockwise from north; rows grow southwards.
    double degrees = std::atan2(offsetX, -offsetY) * 180.0 / std::numbers::pi;
    if (degrees < 0) {
        degrees += 360.0;
    }
    const int point = static_cast<int>(std::floor(degrees / DegreesPerPoint + 0.5)) % 8;
    return CompassPoints[point];
}

}  // namespace glint
