// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/RangeGrid.h"

#include <gtest/gtest.h>

#include <cmath>

#include "archive/StrikeGeometry.h"

namespace glint {
namespace {

// A strike at (close to) the middle offset of a pixel is plotted in that pixel, and a map
// point is drawn where a strike there would be plotted.
TEST(RangeGrid, PixelMiddlesAreWhereStrikesArePlotted) {
    for (int zoom = 0; zoom < 3; ++zoom) {
        const RangeGrid grid(zoom);
        for (int column = 0; column <= 492; ++column) {
            const int offset = static_cast<int>(std::lround(grid.ColumnCentre(column)));
            EXPECT_EQ(StrikePixel(offset, 0, zoom),
                      (CanvasPoint{static_cast<int16_t>(column), 240}))
                << "zoom " << zoom << " column " << column;
            EXPECT_EQ(grid.Column(offset), column);
        }
        for (int row = 0; row < 480; ++row) {
            const int offset = static_cast<int>(std::lround(grid.RowCentre(row)));
            EXPECT_EQ(StrikePixel(0, offset, zoom), (CanvasPoint{246, static_cast<int16_t>(row)}))
                << "zoom " << zoom << " row " << row;
            EXPECT_EQ(grid.Row(offset), row);
        }
    }
}

TEST(RangeGrid, TruncatesTowardTheCentreAsStrikesAre) {
    const RangeGrid grid(0);
    EXPECT_EQ(grid.Column(-11), 245);  // 738 x 11 / 7680 = 1.06
    EXPECT_EQ(grid.Column(10.4), 246);
    EXPECT_EQ(grid.Column(-10.4), 246);
    EXPECT_EQ(grid.Row(-11), 239);
    EXPECT_EQ(RangeGrid(2).Column(1000), 278);
    EXPECT_EQ(RangeGrid(1).Row(1000), 286);
}

}  // namespace
}  // namespace glint
