// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <string>
#include <vector>

#include "io/Status.h"

namespace glint {

struct GeoPoint {
    double longitude;  // degrees east, 0 to 360 as the data has them
    double latitude;   // degrees north
};

// The part of the world within `radius` degrees of arc of a centre, as a map shows it.
struct GeoCap {
    double latitude;   // degrees north
    double longitude;  // degrees east
    double radius;     // degrees of arc, up to 180 for the whole world
};

// Sides of a bin, counter-clockwise from the south; ClosedInBin marks a polygon that never
// leaves its bin.
enum BinSide { South = 0, East = 1, North = 2, West = 3, ClosedInBin = 4 };

// A piece of shoreline inside one bin. Its inside has `level` (1 land, 2 lake, 3 island in a
// lake, 4 pond on such an island) and its outside level - 1. An open piece starts on the side
// `entry` and ends on the side `exit`; `edgeFraction` holds where along those sides, counted
// counter-clockwise from the side's first corner, from 0 to 1.
struct ShoreSegment {
    int level = 0;
    int entry = ClosedInBin;
    int exit = ClosedInBin;
    std::array<double, 2> edgeFraction{};
    std::vector<GeoPoint> points;
};

struct ShoreBin {
    double west = 0;
    double south = 0;
    double size = 0;  // degrees on each side
    // Levels at the corners: south-west, south-east, north-east, north-west.
    std::array<int, 4> cornerLevels{};
    std::vector<ShoreSegment> segments;
};

// A river or border polyline. `level` is the data's class: for rivers 0 double-lined, 1-4
// permanent from major to minor, 5-7 intermittent, 8-10 canals; for borders 1 national,
// 2 state or province, 3 maritime.
struct GeoLine {
    int level = 0;
    std::vector<GeoPoint> points;
};

// Reads the bins of a binned shoreline file that reach into `cap`. A failure names the file
// and what is wrong.
Expected<std::vector<ShoreBin>> ReadShoreBins(const std::string& path, const GeoCap& cap);

// Reads the polylines of a binned river or border file in the bins that reach into `cap`.
Expected<std::vector<GeoLine>> ReadGeoLines(const std::string& path, const GeoCap& cap);

}  // namespace glint
