// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>

#include "engine/FrameCanvas.h"

namespace glint {

// How strike offsets meet the pixels of one range (`zoom` 0-2), by the strike transform.
class RangeGrid {
public:
    explicit RangeGrid(int zoom);

    // The column and row a strike at these offsets is plotted in, not clipped to the map.
    int Column(double x) const;
    int Row(double y) const;
    // The offset in the middle of those that land in a column (0-492) or row (0-479).
    double ColumnCentre(int column) const { return columnCentres[column]; }
    double RowCentre(int row) const { return rowCentres[row]; }
    const std::array<double, MapRight + 1>& ColumnCentres() const { return columnCentres; }
    const std::array<double, CanvasHeight>& RowCentres() const { return rowCentres; }
    // Offset units from the centre to the farthest corner of the map area.
    double Reach() const;

private:
    int zoom;
    std::array<double, MapRight + 1> columnCentres;
    std::array<double, CanvasHeight> rowCentres;
};

}  // namespace glint
