// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/GshhgReader.h"

#include "mapmaker/GshhgArrays.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace glint {
namespace {

constexpr double MinutesPerDegree = 60;
constexpr double OffsetSteps = 65535;  // point offsets: units of a bin side / 65535

// Shoreline segment word: point count, level, entry side, exit side.
constexpr int PointCountShift = 9;
constexpr int LevelShift = 6;
constexpr int EntryShift = 3;
constexpr int FieldMask = 7;
// Corner levels of a bin, three bits each, counter-clockwise from the south-west corner in
// the highest field.
constexpr int SouthWestShift = 9;
constexpr int NorthWestShift = 0;
constexpr int NorthEastShift = 3;
constexpr int SouthEastShift = 6;

struct BinGrid {
    double size;  // degrees
    int columns;
    int rows;
};

BinGrid ReadGrid(GshhgArrays& file) {
    BinGrid grid{file.Scalar("Bin_size_in_minutes") / MinutesPerDegree,
                 file.Scalar("N_bins_in_360_longitude_range"),
                 file.Scalar("N_bins_in_180_degree_latitude_range")};
    if (grid.size <= 0 || grid.columns <= 0 || grid.rows <= 0) {
        throw GshhgReadError("The map data file " + file.Path() + " has an empty bin grid.");
    }
    return grid;
}

constexpr double Pi = 3.14159265358979323846;
constexpr double Radians = Pi / 180;
constexpr double FullTurn = 360;

// Degrees of arc between two places on a sphere (the haversine formula, exact near zero).
double ArcBetween(double latitude1, double longitude1, double latitude2, double longitude2) {
    const double halfLatitude = std::sin((latitude2 - latitude1) * Radians / 2);
    const double halfLongitude = std::sin((longitude2 - longitude1) * Radians / 2);
    const double h = halfLatitude * halfLatitude + std::cos(latitude1 * Radians) *
                                                       std::cos(latitude2 * Radians) *
                                                       halfLongitude * halfLongitude;
    return 2 * std::asin(std::sqrt(std::min(h, 1.0))) / Radians;
}

// Degrees of arc from the cap's centre to the nearest place of a bin. At any latitude the
// nearest longitude of the bin is the one with the least difference from the centre's, so
// the nearest place lies on the centre's meridian or on the nearer side of the bin; along
// that side the arc has one minimum, at `foot`, unless the side ends first.
double ArcToBin(const GeoCap& cap, double west, double south, double size) {
    const double north = south + size;
    const double east = std::fmod(std::fmod(cap.longitude - west, FullTurn) + FullTurn, FullTurn);
    if (east <= size) {
        return std::abs(cap.latitude - std::clamp(cap.latitude, south, north));
    }
    const double side = east - size < FullTurn - east ? west + size : west;
    const double delta = std::min(east - size, FullTurn - east) * Radians;
    const double foot = std::atan2(std::sin(cap.latitude * Radians),
                                   std::cos(cap.latitude * Radians) * std::cos(delta)) /
                        Radians;
    double arc = FullTurn;
    for (const double latitude : {std::clamp(foot, south, north), south, north}) {
        arc = std::min(arc, ArcBetween(cap.latitude, cap.longitude, latitude, side));
    }
    return arc;
}

// Bin i lies in row i / columns counted from the north pole and column i % columns counted
// east from the zero meridian.
std::vector<int> BinsInCap(const BinGrid& grid, const GeoCap& cap) {
    std::vector<int> bins;
    for (int row = 0; row < grid.rows; ++row) {
        const double south = 90 - (row + 1) * grid.size;
        for (int column = 0; column < grid.columns; ++column) {
            if (ArcToBin(cap, column * grid.size, south, grid.size) <= cap.radius) {
                bins.push_back(row * grid.columns + column);
            }
        }
    }
    return bins;
}

double WestOf(const BinGrid& grid, int bin) {
    return (bin % grid.columns) * grid.size;
}
double SouthOf(const BinGrid& grid, int bin) {
    return 90 - (bin / grid.columns + 1) * grid.size;
}

// The stored offsets are unsigned 16-bit values in signed shorts.
double Fraction(short offset) {
    return static_cast<uint16_t>(offset) / OffsetSteps;
}

// Where a segment end lies along its side, counter-clockwise from the side's first corner.
double EdgeFraction(int side, short dx, short dy) {
    switch (side) {
        case South:
            return Fraction(dx);
        case East:
            return Fraction(dy);
        case North:
            return 1 - Fraction(dx);
        case West:
            return 1 - Fraction(dy);
        default:
            return 0;
    }
}

struct BinSegments {
    std::vector<int> first;    // first segment of each bin
    std::vector<short> count;  // segments in each bin
};

BinSegments ReadBinSegments(GshhgArrays& file, const BinGrid& grid) {
    const size_t binCount = static_cast<size_t>(grid.columns) * grid.rows;
    return {file.Ints("Id_of_first_segment_in_a_bin", 0, binCount),
            file.Shorts("N_segments_in_a_bin", 0, binCount)};
}

// The point offsets of one bin's segments, read in one go.
struct BinPoints {
    size_t start = 0;  // of the first point read
    std::vector<short> dx;
    std::vector<short> dy;

    std::vector<GeoPoint> Geo(size_t begin, size_t count, double west, double south,
                              double size) const {
        std::vector<GeoPoint> points;
        points.reserve(count);
        for (size_t p = begin; p < begin + count; ++p) {
            points.push_back({west + Fraction(dx[p]) * size, south + Fraction(dy[p]) * size});
        }
        return points;
    }
};

// A segment whose points would lie beyond the file's point arrays makes the file unusable.
BinPoints ReadBinPoints(GshhgArrays& file, const std::vector<int>& starts,
                        const std::vector<size_t>& counts) {
    BinPoints points;
    points.start = SIZE_MAX;
    size_t end = 0;
    for (size_t s = 0; s < starts.size(); ++s) {
        const auto start = static_cast<size_t>(starts[s]);
        points.start = std::min(points.start, start);
        end = std::max(end, start + counts[s]);
    }
    points.dx =
        file.Shorts("Relative_longitude_from_SW_corner_of_bin", points.start, end - points.start);
    points.dy =
        file.Shorts("Relative_latitude_from_SW_corner_of_bin", points.start, end - points.start);
    return points;
}

}  // namespace

Expected<std::vector<ShoreBin>> ReadShoreBins(const std::string& path, const GeoCap& cap) {
    std::vector<ShoreBin> bins;
    try {
        const auto opened = OpenGshhgArrays(path);
        GshhgArrays& file = *opened;
        const BinGrid grid = ReadGrid(file);
        const BinSegments index = ReadBinSegments(file, grid);
        const std::vector<int> wanted = BinsInCap(grid, cap);
        const std::vector<short> nodeLevels = file.Shorts(
            "Embedded_node_levels_in_a_bin", 0, static_cast<size_t>(grid.columns) * grid.rows);
        for (const int bin : wanted) {
            ShoreBin& out = bins.emplace_back();
            out.west = WestOf(grid, bin);
            out.south = SouthOf(grid, bin);
            out.size = grid.size;
            const int nodes = nodeLevels[bin];
            out.cornerLevels = {
                (nodes >> SouthWestShift) & FieldMask, (nodes >> SouthEastShift) & FieldMask,
                (nodes >> NorthEastShift) & FieldMask, (nodes >> NorthWestShift) & FieldMask};
            const size_t first = static_cast<size_t>(index.first[bin]);
            const size_t count = static_cast<size_t>(index.count[bin]);
            if (count == 0) {
                continue;
            }
            const auto words =
                file.Ints("Embedded_npts_levels_exit_entry_for_a_segment", first, count);
            const auto starts = file.Ints("Id_of_first_point_in_a_segment", first, count);
            std::vector<size_t> sizes(count);
            for (size_t s = 0; s < count; ++s) {
                sizes[s] = static_cast<uint32_t>(words[s]) >> PointCountShift;
            }
            const BinPoints points = ReadBinPoints(file, starts, sizes);
            for (size_t s = 0; s < count; ++s) {
                const auto word = static_cast<uint32_t>(words[s]);
                ShoreSegment segment;
                segment.level = static_cast<int>((word >> LevelShift) & FieldMask);
                segment.entry = static_cast<int>((word >> EntryShift) & FieldMask);
                segment.exit = static_cast<int>(word & FieldMask);
                const size_t begin = static_cast<size_t>(starts[s]) - points.start;
                if (sizes[s] == 0) {
                    continue;
                }
                segment.points = points.Geo(begin, sizes[s], out.west, out.south, grid.size);
                const size_t last = begin + sizes[s] - 1;
                segment.edgeFraction = {
                    EdgeFraction(segment.entry, points.dx[begin], points.dy[begin]),
                    EdgeFraction(segment.exit, points.dx[last], points.dy[last])};
                out.segments.push_back(std::move(segment));
            }
        }
    } catch (const GshhgReadError& error) {
        return Failure(error.what());
    }
    return bins;
}

Expected<std::vector<GeoLine>> ReadGeoLines(const std::string& path, const GeoCap& cap) {
    std::vector<GeoLine> lines;
    try {
        const auto opened = OpenGshhgArrays(path);
        GshhgArrays& file = *opened;
        const BinGrid grid = ReadGrid(file);
        const BinSegments index = ReadBinSegments(file, grid);
        for (const int bin : BinsInCap(grid, cap)) {
            const size_t first = static_cast<size_t>(index.first[bin]);
            const size_t count = static_cast<size_t>(index.count[bin]);
            if (count == 0) {
                continue;
            }
            const auto sizes = file.Shorts("N_points_for_a_segment", first, count);
            const auto levels = file.Shorts("Hierarchial_level_of_a_segment", first, count);
            const auto starts = file.Ints("Id_of_first_point_in_a_segment", first, count);
            std::vector<size_t> pointCounts(count);
            for (size_t s = 0; s < count; ++s) {
                pointCounts[s] = static_cast<uint16_t>(sizes[s]);
            }
            const BinPoints points = ReadBinPoints(file, starts, pointCounts);
            const double west = WestOf(grid, bin);
            const double south = SouthOf(grid, bin);
            for (size_t s = 0; s < count; ++s) {
                if (pointCounts[s] < 2) {
                    continue;
                }
                GeoLine& line = lines.emplace_back();
                line.level = levels[s];
                line.points = points.Geo(static_cast<size_t>(starts[s]) - points.start,
                                         pointCounts[s], west, south, grid.size);
            }
        }
    } catch (const GshhgReadError& error) {
        return Failure(error.what());
    }
    return lines;
}

}  // namespace glint
