// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <vector>

namespace glint {

// A made-up landscape around the detector, in strike-offset units (the 100 mi range is about
// 2560 units from the centre; x to the right, y downwards). Everything is derived from fixed
// seeds, so it is the same on every run.
enum class Terrain { DeepSea, Sea, Lake, Lowland, Land, Hills, HighGround };

struct WorldPoint {
    double x;
    double y;
};

struct Town {
    WorldPoint place;
    bool city;
};

class SampleWorld {
public:
    SampleWorld();

    Terrain TerrainAt(double x, double y) const;
    // Rivers run downhill from the high ground to the sea, as polylines.
    const std::vector<std::vector<WorldPoint>>& Rivers() const { return rivers; }
    const std::vector<Town>& Towns() const { return towns; }

private:
    void TraceRivers();
    void PlaceTowns();

    std::vector<std::vector<WorldPoint>> rivers;
    std::vector<Town> towns;
};

}  // namespace glint
