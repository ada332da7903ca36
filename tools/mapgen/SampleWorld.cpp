// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/mapgen/SampleWorld.h"

#include <cmath>
#include <cstdint>
#include <unordered_set>

namespace glint {
namespace {

// Seeds of the independent noise fields.
constexpr uint64_t TerrainSeed = 0x5EA5'1DE0;
constexpr uint64_t LakeSeed = 0x1A4E'5EED;
constexpr uint64_t MeanderSeed = 0x3EA7'DE45;
constexpr uint64_t PlacementSeed = 0x70A7'1125;

// Terrain: fractal noise plus a slope down to the sea in the south-east, whose coast passes
// about 50 miles from the centre.
constexpr double TerrainWavelength = 6000;
constexpr int TerrainOctaves = 7;
constexpr int FlowOctaves = 2;  // rivers follow the broad slopes, not every bump
constexpr double FlowNoiseShare = 0.5;
constexpr double NoiseWeight = 2.6;
// The direction has length 1 (0.36 + 0.64), so projecting a point on it gives a distance in world
// units.
constexpr double SeaDirectionX = 0.6;
constexpr double SeaDirectionY = 0.8;
constexpr double CoastDistance = 1300;
constexpr double SlopeLength = 3500;
constexpr double SlopeHeight = 0.55;

// Upper elevation bounds of the bands, in ascending order; 0 is the shoreline between Sea and
// Lowland.
constexpr double DeepSeaLevel = -0.3;
constexpr double LowlandLevel = 0.15;
constexpr double LandLevel = 0.4;
constexpr double HillsLevel = 0.7;

// Lakes: blobs of a finer noise field, on low and middle ground.
constexpr double LakeWavelength = 1100;
constexpr int LakeOctaves = 3;
constexpr double LakeThreshold = 0.73;
constexpr double LakeLowest = 0.05;
constexpr double LakeHighest = 0.6;

// Rivers: sources on a jittered grid over the high ground, traced downhill in steps.
constexpr double WorldExtent = 8200;  // a little beyond the 300 mi map's corners
constexpr double SourceSpacing = 1500;
constexpr double SourceChance = 0.6;
constexpr double SourceLowest = 0.5;
constexpr double RiverStep = 28;
// Ends a course that settles in a hollow of the flow field and never meets water or the edge.
constexpr int MaxRiverSteps = 2000;
constexpr double GradientReach = 40;
constexpr double MeanderWavelength = 900;
constexpr double MeanderWeight = 0.9;
// Wider than the longest bent step, about 38 units, so consecutive points of a river lie in the
// same or neighbouring cells.
constexpr double MergeDistance = 45;

// Towns: on low ground, at most one per grid cell.
constexpr double TownSpacing = 1300;
constexpr double TownChance = 0.55;
constexpr double CityChance = 0.15;
constexpr double TownHighest = 0.5;

uint64_t Mix(uint64_t value) {
    value ^= value >> 33;
    value *= 0xFF51AFD7ED558CCDull;
    value ^= value >> 33;
    value *= 0xC4CEB9FE1A85EC53ull;
    value ^= value >> 33;
    return value;
}

// A value in [0, 1) for a lattice point.
double LatticeValue(int64_t ix, int64_t iy, uint64_t seed) {
    // Mixing the row before combining it with the column keeps (1, 2) and (2, 1) apart. Negative
    // indices wrap to large unsigned numbers and hash like the others.
    const uint64_t h = Mix(static_cast<uint64_t>(ix) * 0x9E3779B97F4A7C15ull ^
                           Mix(static_cast<uint64_t>(iy) + seed));
    // Keeps the top 53 bits, which a double holds exactly; the largest result is 1 - 2^-53, so 1
    // itself is never reached.
    return static_cast<double>(h >> 11) * 0x1.0p-53;
}

// Eases t from 0 to 1 with zero slope and curvature at both ends, which hides the lattice lines in
// the noise; 0.5 stays 0.5.
double Fade(double t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

// Blends the values of the four surrounding lattice points, first along x, then along y. Rounding
// down instead of toward zero keeps negative coordinates continuous: -0.25 lies in cell -1 at
// fraction 0.75.
double ValueNoise(double x, double y, uint64_t seed) {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<int64_t>(fx);
    const auto iy = static_cast<int64_t>(fy);
    const double tx = Fade(x - fx);
    const double ty = Fade(y - fy);
    const double top = LatticeValue(ix, iy, seed) +
                       (LatticeValue(ix + 1, iy, seed) - LatticeValue(ix, iy, seed)) * tx;
    const double bottom =
        LatticeValue(ix, iy + 1, seed) +
        (LatticeValue(ix + 1, iy + 1, seed) - LatticeValue(ix, iy + 1, seed)) * tx;
    return top + (bottom - top) * ty;
}

// Fractal noise in [0, 1], centred on 0.5.
double FractalNoise(double x, double y, uint64_t seed, double wavelength, int octaves) {
    double sum = 0;
    double weight = 1;
    double total = 0;
    double frequency = 1 / wavelength;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * ValueNoise(x * frequency, y * frequency, seed + i);
        total += weight;
        weight *= 0.5;
        frequency *= 2;
    }
    // Dividing by the summed weights, 1.75 for three octaves, keeps the result within the range of
    // a single layer.
    return sum / total;
}

// Rises inland and levels off, so the interior is shaped by the noise alone.
double SeaSlope(double x, double y) {
    // Zero on the line CoastDistance from the centre, about 0.2 at the centre itself, and never
    // beyond 0.55 either way.
    return -SlopeHeight *
           std::tanh((x * SeaDirectionX + y * SeaDirectionY - CoastDistance) / SlopeLength);
}

// Height with 0 as sea level. The noise part spans -1.3 to 1.3, more than the slope's 0.55, so
// land and sea can mix on either side of the mean coast.
double Elevation(double x, double y) {
    const double noise = FractalNoise(x, y, TerrainSeed, TerrainWavelength, TerrainOctaves);
    return (noise - 0.5) * NoiseWeight + SeaSlope(x, y);
}

// The broad shape of the land that rivers follow down to the sea.
double FlowElevation(double x, double y) {
    // With the seed and wavelength of Elevation, these two octaves are the first two of its seven,
    // so rivers follow the same broad landforms.
    const double noise = FractalNoise(x, y, TerrainSeed, TerrainWavelength, FlowOctaves);
    return (noise - 0.5) * NoiseWeight * FlowNoiseShare + SeaSlope(x, y);
}

// A grid cell of MergeDistance units, as one number.
int64_t CellKey(const WorldPoint& point) {
    const auto column = static_cast<int64_t>(std::floor(point.x / MergeDistance));
    const auto row = static_cast<int64_t>(std::floor(point.y / MergeDistance));
    // A multiplication rather than a shift, as column can be negative. Rows stay within a few
    // hundred, far below 2^32, so two cells never share a key.
    return column * (int64_t{1} << 32) + row;
}

// Looks at the cell of the point and its eight neighbours, so a river less than MergeDistance away
// is found even across a cell border.
bool NearTaken(const std::unordered_set<int64_t>& taken, const WorldPoint& at) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (taken.count(CellKey({at.x + dx * MergeDistance, at.y + dy * MergeDistance})) != 0) {
                return true;
            }
        }
    }
    return false;
}

bool IsLake(double x, double y, double elevation) {
    return elevation > LakeLowest && elevation < LakeHighest &&
           FractalNoise(x, y, LakeSeed, LakeWavelength, LakeOctaves) > LakeThreshold;
}

}  // namespace

SampleWorld::SampleWorld() {
    TraceRivers();
    PlaceTowns();
}

Terrain SampleWorld::TerrainAt(double x, double y) const {
    const double elevation = Elevation(x, y);
    if (elevation < DeepSeaLevel) {
        return Terrain::DeepSea;
    }
    if (elevation < 0) {
        return Terrain::Sea;
    }
    // Comes before the land bands because lake elevations, 0.05 to 0.6, overlap Lowland, Land and
    // Hills.
    if (IsLake(x, y, elevation)) {
        return Terrain::Lake;
    }
    if (elevation < LowlandLevel) {
        return Terrain::Lowland;
    }
    if (elevation < LandLevel) {
        return Terrain::Land;
    }
    return elevation < HillsLevel ? Terrain::Hills : Terrain::HighGround;
}

void SampleWorld::TraceRivers() {
    std::unordered_set<int64_t> taken;  // cells some river passes through
    // 16400 / 1500 truncates to 10, so the grid runs from -8200 to 6800 on both axes.
    const int cells = static_cast<int>(2 * WorldExtent / SourceSpacing);
    for (int row = 0; row < cells; ++row) {
        for (int column = 0; column < cells; ++column) {
            const double jitterX = LatticeValue(column, row, PlacementSeed);
            const double jitterY = LatticeValue(column, row, PlacementSeed + 1);
            WorldPoint at{-WorldExtent + (column + jitterX) * SourceSpacing,
                          -WorldExtent + (row + jitterY) * SourceSpacing};
            if (LatticeValue(column, row, PlacementSeed + 4) > SourceChance ||
                Elevation(at.x, at.y) < SourceLowest) {
                continue;
            }
            std::vector<WorldPoint> river{at};
            for (int step = 0; step < MaxRiverSteps; ++step) {
                const double gx = FlowElevation(at.x + GradientReach, at.y) -
                                  FlowElevation(at.x - GradientReach, at.y);
                const double gy = FlowElevation(at.x, at.y + GradientReach) -
                                  FlowElevation(at.x, at.y - GradientReach);
                const double slope = std::hypot(gx, gy);
                // Level ground has no downhill direction, and the divisions below need a nonzero
                // slope.
                if (slope == 0) {
                    break;
                }
                // Downhill, bent to and fro by a slow noise field so the course meanders.
                const double bend =
                    (FractalNoise(at.x, at.y, MeanderSeed, MeanderWavelength, 2) - 0.5) *
                    MeanderWeight * 2;
                const double dx = -gx / slope;
                const double dy = -gy / slope;
                // (-dy, dx) is the downhill direction turned by a quarter; bend, within -0.9 to
                // 0.9, adds that much of it, so a step is 28 to about 38 units long.
                at.x += (dx - dy * bend) * RiverStep;
                at.y += (dy + dx * bend) * RiverStep;
                // Added before the tests below, so the line reaches into the water or up to the
                // river it joins.
                river.push_back(at);
                const double elevation = Elevation(at.x, at.y);
                if (elevation < 0 || IsLake(at.x, at.y, elevation) ||
                    std::abs(at.x) > WorldExtent || std::abs(at.y) > WorldExtent) {
                    break;
                }
                // Joins a river traced before: the rest of the course is already drawn.
                if (NearTaken(taken, at)) {
                    break;
                }
            }
            // Recorded only when the course is finished; otherwise NearTaken would find the
            // river's own last point and end it at once.
            for (const WorldPoint& point : river) {
                taken.insert(CellKey(point));
            }
            rivers.push_back(std::move(river));
        }
    }
}

void SampleWorld::PlaceTowns() {
    const int cells = static_cast<int>(2 * WorldExtent / TownSpacing);
    for (int row = 0; row < cells; ++row) {
        for (int column = 0; column < cells; ++column) {
            const uint64_t seed = PlacementSeed + 2;
            if (LatticeValue(column, row, seed) > TownChance) {
                continue;
            }
            const WorldPoint place{
                -WorldExtent + (column + LatticeValue(column, row, seed + 1)) * TownSpacing,
                -WorldExtent + (row + LatticeValue(column, row, seed + 2)) * TownSpacing};
            const double elevation = Elevation(place.x, place.y);
            // Rejects sea, ground above TownHighest and lakes, by the same limits as TerrainAt, so
            // a town's centre is never on water.
            if (elevation < 0 || elevation > TownHighest || IsLake(place.x, place.y, elevation)) {
                continue;
            }
            const bool city = LatticeValue(column, row, seed + 3) < CityChance;
            towns.push_back({place, city});
        }
    }
}

}  // namespace glint
