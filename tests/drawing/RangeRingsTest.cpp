// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/RangeRings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/CanvasFrames.h"
#include "tests/support/SevenSegmentDigits.h"

namespace glint {
namespace {

using Offsets = std::set<std::pair<int, int>>;

// Together with row 240 this leaves a ring of radius 236 between columns 10 and 482 and rows 4 and
// 476, inside the 640 x 480 canvas. The tests' literal rows and columns, such as 246, 235 or 227,
// are worked out from this centre and must move with it.
constexpr int CentreX = 246;
constexpr int CentreY = 240;
using test::CanvasBackground;
using test::FilledCanvas;

// Scans the whole canvas after drawing, so a stray pixel far from the circle also lands in the set
// and breaks an exact comparison. A pixel drawn in the background's own index would not show up.
Offsets CircleOffsets(int r) {
    FrameCanvas canvas = FilledCanvas();
    DrawCircle(canvas, CentreX, CentreY, r, 13);
    Offsets offsets;
    for (int x = 0; x < CanvasWidth; ++x) {
        for (int y = 0; y < CanvasHeight; ++y) {
            if (canvas.At(x, y) != CanvasBackground) {
                // EXPECT rather than ASSERT: a gtest ASSERT returns without a value, which does
                // not compile in a function that returns a set.
                EXPECT_EQ(canvas.At(x, y), 13);
                offsets.insert({x - CentreX, y - CentreY});
            }
        }
    }
    return offsets;
}

// The zoom indexes ringCount, so it must be 0, 1 or 2 here. The other two ranges keep a count of
// 0, so code that read the wrong range's count would draw no rings and the pixel checks would
// fail.
ExportSettings RingSettings(int zoom, int rings, int labelRings, int units) {
    ExportSettings settings;
    settings.zoom = zoom;
    settings.ringCount = {0, 0, 0};
    settings.ringCount[static_cast<size_t>(zoom)] = rings;
    settings.labelRings = labelRings;
    settings.units = units;
    return settings;
}

FrameCanvas DrawnRings(const ExportSettings& settings) {
    FrameCanvas canvas = FilledCanvas();
    DrawRangeRings(settings, canvas);
    return canvas;
}

// Checks rows firstRow..lastRow of the label `text` whose cells start at row `top`: the cells
// span columns 247 - 4 L to 246 + 4 L, set bits 13, clear bits 0. Returns the mismatches.
int LabelMismatches(const FrameCanvas& canvas, const std::string& text, int top, int firstRow = 0,
                    int lastRow = 7) {
    // The text must hold decimal digits only, because each character minus '0' picks a row of the
    // digit table unchecked. "100" has L = 3 and starts at column 247 - 12 = 235; a single digit
    // starts at 243.
    const int length = static_cast<int>(text.size());
    const int firstColumn = 247 - 4 * length;
    int mismatches = 0;
    for (int j = 0; j < length; ++j) {
        const uint8_t* rows = test::SevenSegmentDigits[text[static_cast<size_t>(j)] - '0'];
        for (int r = firstRow; r <= lastRow; ++r) {
            for (int c = 0; c < 8; ++c) {
                // The shift binds tighter than the &, so c = 0 tests bit 7, the leftmost column of
                // the cell. Clear bits must read 0, which means a label has to overwrite whatever
                // ring pixels lie under its cells.
                const int expected = (rows[r] << c & 0x80) != 0 ? 13 : 0;
                mismatches += canvas.At(firstColumn + 8 * j + c, top + r) != expected;
            }
        }
    }
    return mismatches;
}

TEST(DrawCircle, WritesTheDocumentedPixelsOfSmallCircles) {
    const Offsets radius2 = {{-2, -1}, {2, -1}, {-2, 0}, {2, 0}, {-2, 1}, {2, 1},
                             {-1, -2}, {-1, 2}, {0, -2}, {0, 2}, {1, -2}, {1, 2}};
    EXPECT_EQ(CircleOffsets(2), radius2);

    // This set maps onto itself under a half turn but not under mirroring: row -4 covers dx -2 to
    // 1 while row 4 covers -1 to 2. A tidier, fully symmetric circle would fail here.
    const Offsets radius4 = {
        {-2, -4}, {-1, -4}, {0, -4}, {1, -4},                                    // dy -4
        {-3, -3}, {2, -3},  {3, -3},                                             // dy -3
        {-3, -2}, {4, -2},                                                       // dy -2
        {-4, -1}, {4, -1},  {-4, 0}, {4, 0},  {-4, 1}, {4, 1}, {-4, 2}, {3, 2},  // dy 2
        {-3, 3},  {-2, 3},  {3, 3},                                              // dy 3
        {-1, 4},  {0, 4},   {1, 4},  {2, 4},                                     // dy 4
    };
    EXPECT_EQ(CircleOffsets(4), radius4);
}

TEST(DrawCircle, WritesTheOutermostRingWithinTheMapArea) {
    const Offsets ring = CircleOffsets(236);
    // The count complements the distance band below: the band alone would accept a ring with gaps
    // or one drawn two pixels thick.
    EXPECT_EQ(ring.size(), 1336u);
    for (const auto& [dx, dy] : ring) {
        EXPECT_LE(dx * dx + dy * dy, 237 * 237);
        EXPECT_GE(dx * dx + dy * dy, 235 * 235);
    }
    EXPECT_TRUE(ring.count({236, 1}));  // the last pixel of the walk
    EXPECT_TRUE(ring.count({0, -236}));
}

TEST(DrawRangeRings, GivesRingIItsRadiusFromDoubleArithmetic) {
    // (rings, i, radius): the double product falls one below the integer quotient.
    const int cases[][3] = {{21, 21, 235}, {29, 29, 235}, {42, 21, 117}, {42, 42, 235},
                            {58, 29, 117}, {58, 58, 235}, {84, 21, 58},  {84, 42, 117},
                            {84, 84, 235}, {87, 87, 235}, {89, 89, 235}, {97, 97, 235},
                            {99, 99, 235}};
    for (const auto& [rings, i, radius] : cases) {
        const FrameCanvas canvas = DrawnRings(RingSettings(0, rings, 0, 0));
        EXPECT_EQ(canvas.At(CentreX + radius, CentreY), 13) << rings << " rings, ring " << i;
        // This is where the ring would lie with the exact quotient. Neighbouring rings are at
        // least two pixels apart in these cases, so no other ring can colour it.
        EXPECT_EQ(canvas.At(CentreX + radius + 1, CentreY), CanvasBackground)
            << rings << " rings, ring " << i;
    }
}

TEST(DrawRangeRings, LabelsOneRingAtTheTopOfItsCircle) {
    const FrameCanvas canvas = DrawnRings(RingSettings(0, 1, 1, 0));
    EXPECT_EQ(canvas.At(CentreX + 236, CentreY), 13);
    // One ring puts the label top at 238 - 237 = 1, so its cells fill rows 1 to 8 and columns 235
    // to 258, across the ring's top at row 4.
    EXPECT_EQ(LabelMismatches(canvas, "100", 1), 0);
    EXPECT_EQ(canvas.At(246, 4), 0);  // the ring's top pixel, under a clear bit of "0"
    // Around the label cells the ring is left as it was drawn.
    const FrameCanvas ringOnly = DrawnRings(RingSettings(0, 1, 0, 0));
    // The window reaches ten columns past the label on both sides, plus row 0 and rows 9 to 12.
    // Comparing with a canvas that has no label shows that the label writes nothing outside its
    // cells.
    for (int x = 225; x <= 268; ++x) {
        for (int y = 0; y <= 12; ++y) {
            const bool inLabel = x >= 235 && x <= 258 && y >= 1 && y <= 8;
            if (!inLabel) {
                EXPECT_EQ(canvas.At(x, y), ringOnly.At(x, y)) << x << ", " << y;
            }
        }
    }
    // Shows that the circle does draw this pixel, so the 0 found there above comes from the label.
    EXPECT_EQ(ringOnly.At(246, 4), 13);
}

// The three vectors run in parallel, one entry per ring from the innermost outwards. The test
// loops over labels and uses the same index in radii and tops, so those need at least as many
// entries.
struct LabelCase {
    const char* name;
    int zoom, rings, units;
    std::vector<int> radii;
    std::vector<std::string> labels;
    std::vector<int> tops;
};

TEST(DrawRangeRings, WritesEachRingsDistanceInMilesOrKilometres) {
    // Radii fit trunc(i * 236 / rings) and tops 238 - trunc(i * 237 / rings): ring 1 of 3 has
    // 78.67, so 78, and 238 - 79 = 159. Kilometre texts fit miles that are truncated first, then
    // multiplied by 1.6 and truncated again: 200 / 3 gives 66, 66 * 1.6 = 105.6, so "105". Without
    // the first truncation it would be "106".
    const LabelCase cases[] = {
        {"four rings in miles",
         0,
         4,
         0,
         {59, 118, 177, 236},
         {"25", "50", "75", "100"},
         {179, 120, 61, 1}},
        {"four rings in km",
         0,
         4,
         1,
         {59, 118, 177, 236},
         {"40", "80", "120", "160"},
         {179, 120, 61, 1}},
        {"three rings at 200 mi in km",
         1,
         3,
         1,
         {78, 157, 236},
         {"105", "212", "320"},
         {159, 80, 1}},
        {"seven rings at 300 mi in miles",
         2,
         7,
         0,
         {33, 67, 101, 134, 168, 202, 236},
         {"42", "85", "128", "171", "214", "257", "300"},
         {205, 171, 137, 103, 69, 35, 2}},
        {"seven rings at 300 mi in km",
         2,
         7,
         1,
         {33, 67, 101, 134, 168, 202, 236},
         {"67", "136", "204", "273", "342", "411", "480"},
         {205, 171, 137, 103, 69, 35, 2}},
    };
    for (const LabelCase& c : cases) {
        const FrameCanvas canvas = DrawnRings(RingSettings(c.zoom, c.rings, 1, c.units));
        for (size_t i = 0; i < c.labels.size(); ++i) {
            // The centre row is free of labels in these cases: the lowest one starts at row 205
            // and ends at 212. Both sides of the ring can therefore be checked with labels on.
            EXPECT_EQ(canvas.At(CentreX + c.radii[i], CentreY), 13) << c.name << " ring " << i;
            EXPECT_EQ(canvas.At(CentreX - c.radii[i], CentreY), 13) << c.name << " ring " << i;
            EXPECT_EQ(LabelMismatches(canvas, c.labels[i], c.tops[i]), 0)
                << c.name << " label " << c.labels[i];
        }
    }
}

TEST(DrawRangeRings, StartsTheOutermostLabelOneRowLowerWhereTheDoubleProductFallsShort) {
    const struct {
        // With 7 rings the double product for the last label falls just under 237 and truncates to
        // 236, so its top is 238 - 236 = 2. Counts 21 and 99 keep top 1 here although their
        // outermost radius drops to 235: the label scales 237 and the ring 236, so they fall short
        // at different counts.
        int rings, top;
    } cases[] = {{7, 2}, {14, 2}, {28, 2}, {56, 2}, {77, 2}, {1, 1}, {4, 1}, {21, 1}, {99, 1}};
    for (const auto& c : cases) {
        const FrameCanvas canvas = DrawnRings(RingSettings(0, c.rings, 1, 0));
        // With 56 rings or more the next inner label overlaps the outermost one, so a full match
        // also needs the outermost label to be written later.
        EXPECT_EQ(LabelMismatches(canvas, "100", c.top), 0) << c.rings << " rings";
        EXPECT_EQ(canvas.At(246, c.top - 1), CanvasBackground) << c.rings << " rings";
    }
}

TEST(DrawRangeRings, LetsEachOf99LabelsCoverTheUpperRowsOfThePreviousOne) {
    FrameCanvas rings = DrawnRings(RingSettings(0, 99, 0, 0));
    for (int x = CentreX + 1; x <= CentreX + 12; ++x) {
        // The first five radii are trunc(i * 236 / 99) = 2, 4, 7, 9 and 11, which added to 246
        // give these columns.
        const bool ring = x == 248 || x == 250 || x == 253 || x == 255 || x == 257;
        EXPECT_EQ(rings.At(x, CentreY), ring ? 13 : CanvasBackground) << "column " << x;
    }
    // Label i has its top at 238 - trunc(i * 237 / 99): 236, 234, 231, 229; only the rows below
    // the next label's cells stay visible.
    const struct {
        int units;
        const char* texts[3];
        const char* outermost;
    } cases[] = {{0, {"1", "2", "3"}, "100"}, {1, {"1", "3", "4"}, "160"}};
    for (const auto& c : cases) {
        const FrameCanvas canvas = DrawnRings(RingSettings(0, 99, 1, c.units));
        // Label 1 fills rows 236 to 243 and label 2, written over it, rows 234 to 241. That leaves
        // rows 242 and 243, the label's own rows 6 and 7. Label 2 keeps three rows because the
        // next top is three higher, at 231.
        EXPECT_EQ(LabelMismatches(canvas, c.texts[0], 236, 6, 7), 0) << c.texts[0];
        EXPECT_EQ(LabelMismatches(canvas, c.texts[1], 234, 5, 7), 0) << c.texts[1];
        EXPECT_EQ(LabelMismatches(canvas, c.texts[2], 231, 6, 7), 0) << c.texts[2];
        EXPECT_EQ(LabelMismatches(canvas, c.outermost, 1), 0);
    }
}

TEST(DrawRangeRings, DrawsNothingWithoutRingsOrOutsideTheThreeRanges) {
    const struct {
        const char* name;
        int zoom;
        std::array<int32_t, 3> ringCount;
    } cases[] = {
        {"no rings", 1, {5, 0, 5}},
        {"no range selected", -1, {5, 5, 5}},
        {"zoom beyond the last range", 3, {5, 5, 5}},
    };
    for (const auto& c : cases) {
        // Filled in directly, because RingSettings would index ringCount with the invalid zooms.
        ExportSettings settings;
        settings.zoom = c.zoom;
        settings.ringCount = c.ringCount;
        settings.labelRings = 1;
        const FrameCanvas canvas = DrawnRings(settings);
        EXPECT_TRUE(std::all_of(canvas.Data(), canvas.Data() + CanvasPixels, [](uint8_t value) {
            return value == CanvasBackground;
        })) << c.name;
    }
}

TEST(DrawCrosshairs, DrawsA21PixelCrossOverTheInnermostLabel) {
    FrameCanvas canvas = FilledCanvas();
    DrawCrosshairs(canvas);
    Offsets cross;
    for (int x = 0; x < CanvasWidth; ++x) {
        for (int y = 0; y < CanvasHeight; ++y) {
            if (canvas.At(x, y) != CanvasBackground) {
                EXPECT_EQ(canvas.At(x, y), 13);
                cross.insert({x - CentreX, y - CentreY});
            }
        }
    }
    // Two arms of 21 pixels share the centre, so 21 + 21 - 1 = 41. This size and the membership
    // checks below together fix the exact set.
    EXPECT_EQ(cross.size(), 41u);
    for (int d = -10; d <= 10; ++d) {
        EXPECT_TRUE(cross.count({0, d}) && cross.count({d, 0})) << d;
    }

    // 20 rings: the innermost label "5" fills rows 227-234; its clear pixels in column 246 at
    // rows 230-234 turn to 13 under the vertical arm.
    FrameCanvas labelled = DrawnRings(RingSettings(0, 20, 1, 0));
    // The top is 238 - trunc(237 / 20) = 238 - 11 = 227, and 100 / 20 miles gives the text "5".
    // The pixels checked below have their meaning only if the label lies exactly here.
    ASSERT_EQ(LabelMismatches(labelled, "5", 227), 0);
    EXPECT_EQ(labelled.At(246, 230), 0);
    DrawCrosshairs(labelled);
    for (int y = 230; y <= 234; ++y) {
        EXPECT_EQ(labelled.At(246, y), 13) << "row " << y;
    }
    // The arm starts at row 240 - 10 = 230, so the label pixel just above it keeps its 0.
    EXPECT_EQ(labelled.At(246, 229), 0);
}

}  // namespace
}  // namespace glint
