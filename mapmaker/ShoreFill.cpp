// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/ShoreFill.h"

#include <algorithm>
#include <cmath>

namespace glint {
namespace {

constexpr int MaxLevel = 4;
constexpr int CornerCount = 4;
// Bin sides are followed in steps of this part of a side; the steps fall on the same places in
// neighbouring bins, so their shared sides project to the same lines.
constexpr int SideSteps = 64;

// Even-odd filling of closed outlines at the middles of the pixels.
class ScanlineFill {
public:
    explicit ScanlineFill(const RangeGrid& rangeGrid) : grid(rangeGrid) {}

    void AddPath(const std::vector<OffsetPoint>& path) {
        for (size_t i = 1; i < path.size(); ++i) {
            AddEdge(path[i - 1], path[i]);
        }
    }

    // Paints `level` into every pixel inside the outlines added since the last call.
    void Paint(uint8_t level, PixelPlane& plane) {
        const auto& columns = grid.ColumnCentres();
        for (int row = rowsUsed.first; row < rowsUsed.second; ++row) {
            std::vector<double>& xs = crossings[row];
            std::sort(xs.begin(), xs.end());
            for (size_t i = 0; i < xs.size(); i += 2) {
                const double right = i + 1 < xs.size() ? xs[i + 1] : HUGE_VAL;
                const auto first = std::lower_bound(columns.begin(), columns.end(), xs[i]);
                const auto last = std::lower_bound(first, columns.end(), right);
                uint8_t* out = plane.data() + static_cast<size_t>(row) * CanvasWidth;
                std::fill(out + (first - columns.begin()), out + (last - columns.begin()), level);
            }
            xs.clear();
        }
        rowsUsed = {CanvasHeight, 0};
    }

private:
    void AddEdge(OffsetPoint a, OffsetPoint b) {
        if (a.y == b.y) {
            return;
        }
        if (a.y > b.y) {
            std::swap(a, b);
        }
        // Rows whose middle lies in [a.y, b.y): each vertex is counted once.
        const auto& rows = grid.RowCentres();
        const auto first = std::lower_bound(rows.begin(), rows.end(), a.y);
        const auto last = std::lower_bound(first, rows.end(), b.y);
        const double slope = (b.x - a.x) / (b.y - a.y);
        for (auto row = first; row != last; ++row) {
            crossings[row - rows.begin()].push_back(a.x + (*row - a.y) * slope);
        }
        if (first != last) {
            rowsUsed.first = std::min(rowsUsed.first, static_cast<int>(first - rows.begin()));
            rowsUsed.second = std::max(rowsUsed.second, static_cast<int>(last - rows.begin()));
        }
    }

    const RangeGrid& grid;
    std::array<std::vector<double>, CanvasHeight> crossings;
    std::pair<int, int> rowsUsed{CanvasHeight, 0};
};

// A place on a bin's outline: side (0 south, 1 east, 2 north, 3 west) plus the fraction
// along it, counter-clockwise from the south-west corner.
GeoPoint OutlinePoint(const ShoreBin& bin, double place) {
    const int side = std::min(static_cast<int>(place), CornerCount - 1);
    const double along = (place - side) * bin.size;
    switch (side) {
        case South:
            return {bin.west + along, bin.south};
        case East:
            return {bin.west + bin.size, bin.south + along};
        case North:
            return {bin.west + bin.size - along, bin.south + bin.size};
        default:
            return {bin.west, bin.south + bin.size - along};
    }
}

// The bin's outline from one place to a later one, through the shared step points.
std::vector<GeoPoint> OutlinePath(const ShoreBin& bin, double from, double to) {
    std::vector<GeoPoint> path{OutlinePoint(bin, from)};
    for (int step = static_cast<int>(std::floor(from * SideSteps)) + 1;
         step < static_cast<int>(std::ceil(to * SideSteps)); ++step) {
        path.push_back(OutlinePoint(bin, static_cast<double>(step) / SideSteps));
    }
    path.push_back(OutlinePoint(bin, to));
    return path;
}

// The outlines of the part of a bin at `level` or above: the shoreline segments of that level
// and the stretches of the bin's sides between them that lie inside. Along the sides, every
// segment end switches between inside and outside, starting from the south-west corner.
void AddLevelOutlines(const ShoreBin& bin, int level, const SiteProjection& projection,
                      ScanlineFill& fill) {
    std::vector<double> ends;
    std::vector<OffsetPoint> projected;
    for (const ShoreSegment& segment : bin.segments) {
        if (segment.level != level) {
            continue;
        }
        projection.Project(segment.points, projected);
        fill.AddPath(projected);
        if (segment.entry == ClosedInBin) {
            if (segment.points.front().longitude != segment.points.back().longitude ||
                segment.points.front().latitude != segment.points.back().latitude) {
                fill.AddPath({projected.back(), projected.front()});
            }
            continue;
        }
        ends.push_back(segment.entry + segment.edgeFraction[0]);
        ends.push_back(segment.exit + segment.edgeFraction[1]);
    }
    std::sort(ends.begin(), ends.end());
    bool inside = bin.cornerLevels[0] >= level;
    double from = 0;
    ends.push_back(CornerCount);
    for (const double end : ends) {
        if (inside && end > from) {
            projection.Project(OutlinePath(bin, from, end), projected);
            fill.AddPath(projected);
        }
        inside = !inside;
        from = end;
    }
}

}  // namespace

void FillShoreLevels(const std::vector<ShoreBin>& bins, const SiteProjection& projection,
                     const RangeGrid& grid, PixelPlane& levels) {
    ScanlineFill fill(grid);
    for (const ShoreBin& bin : bins) {
        // Level 0 first: the whole bin, so that every pixel gets the level of its own bin.
        fill.AddPath([&] {
            std::vector<OffsetPoint> outline;
            projection.Project(OutlinePath(bin, 0, CornerCount), outline);
            return outline;
        }());
        fill.Paint(0, levels);
        for (int level = 1; level <= MaxLevel; ++level) {
            AddLevelOutlines(bin, level, projection, fill);
            fill.Paint(static_cast<uint8_t>(level), levels);
        }
    }
}

}  // namespace glint
