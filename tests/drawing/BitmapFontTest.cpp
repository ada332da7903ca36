// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/BitmapFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace glint {
namespace {

using Pixels = std::set<std::pair<int, int>>;
using Rows = std::vector<uint8_t>;

constexpr int16_t Background = 5;
constexpr int16_t Ink = 13;

FrameCanvas FilledCanvas() {
    FrameCanvas canvas;
    std::fill(canvas.Data(), canvas.Data() + CanvasPixels, Background);
    return canvas;
}

// Every pixel that no longer holds the background.
Pixels ChangedPixels(const FrameCanvas& canvas) {
    Pixels changed;
    for (int x = 0; x < CanvasWidth; ++x) {
        for (int y = 0; y < CanvasHeight; ++y) {
            if (canvas.At(x, y) != Background) {
                changed.insert({x, y});
            }
        }
    }
    return changed;
}

// The pixels that rows (bit 0 = leftmost) set when drawn at (x, y) on an unclipped canvas.
Pixels GlyphPixels(const Rows& rows, int x, int y) {
    Pixels pixels;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int k = 0; k < 8; ++k) {
            if ((rows[static_cast<size_t>(r)] >> k & 1) != 0) {
                pixels.insert({x + k, y + r});
            }
        }
    }
    return pixels;
}

Rows GlyphRows(uint8_t glyph) {
    const auto& table = BitmapFont::Shared().glyphRows;
    return Rows(table.begin() + glyph * 16, table.begin() + glyph * 16 + 16);
}

TEST(BitmapFont, HoldsTheExpectedGlyphRows) {
    const struct {
        uint8_t glyph;
        Rows rows;
    } cases[] = {
        // Bit-reversed ROM glyphs.
        {0x46, {0, 0, 0x7f, 0x66, 0x46, 0x16, 0x1e, 0x16, 6, 6, 6, 0x0f, 0, 0, 0, 0}},  // F
        {0x5F, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0, 0}},                    // _
        {0xB0,
         {0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88,
          0x22}},                // light shade
        {0xDB, Rows(16, 0xff)},  // full block
        {0x00, Rows(16, 0)},
        {0x20, Rows(16, 0)},
        {0xFF, Rows(16, 0)},
        // Replacement glyphs.
        {0x0A, Rows(16, 0)},
        {0x30, {0, 0, 0x1c, 0x36, 0x63, 0x63, 0x6b, 0x6b, 0x63, 0x63, 0x36, 0x1c, 0, 0, 0, 0}},
        {0x4D, {0, 0, 0x63, 0x77, 0x7f, 0x7f, 0x6b, 0x63, 0x63, 0x63, 0x63, 0x63, 0, 0, 0, 0}},
        {0x7C, {0, 0, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0, 0, 0, 0}},
        {0x7E, {0, 0x6e, 0x3b, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0x9F, {0, 0x70, 0xd8, 0x18, 0x18, 0x18, 0x7e, 0x18, 0x18, 0x18, 0x1b, 0x0e, 0, 0, 0, 0}},
        {0xE9, {0x18, 0x0c, 0, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x3e, 0, 0, 0, 0}},
        {0xFE, {0, 0, 0, 0, 0x7e, 0x7e, 0x7e, 0x7e, 0x7e, 0x7e, 0x7e, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GlyphRows(c.glyph), c.rows) << "glyph " << int{c.glyph};
    }
    // Replacements that repeat ROM glyphs at other positions.
    const std::pair<uint8_t, uint8_t> copies[] = {{0x07, 0x06}, {0x1C, 0x1B}, {0x1F, 0x1B},
                                                  {0xF0, 0x2D}, {0xF4, 0x14}, {0xF5, 0x15}};
    for (const auto& [copy, original] : copies) {
        EXPECT_EQ(GlyphRows(copy), GlyphRows(original)) << "glyph " << int{copy};
    }
}

TEST(BitmapFont, HoldsTheSevenSegmentDigitsInTheirFirstEightRows) {
    const Rows expected[10] = {
        {0x00, 0x3c, 0x42, 0x42, 0x42, 0x42, 0x42, 0x3c},
        {0x00, 0x02, 0x02, 0x02, 0x02, 0x02, 0x02, 0x02},
        {0x00, 0x3c, 0x02, 0x02, 0x3c, 0x40, 0x40, 0x3c},
        {0x00, 0x3c, 0x02, 0x02, 0x3c, 0x02, 0x02, 0x3c},
        {0x00, 0x42, 0x42, 0x42, 0x3c, 0x02, 0x02, 0x02},
        {0x00, 0x3c, 0x40, 0x40, 0x3c, 0x02, 0x02, 0x3c},
        {0x00, 0x3c, 0x40, 0x40, 0x3c, 0x42, 0x42, 0x3c},
        {0x00, 0x3c, 0x02, 0x02, 0x02, 0x02, 0x02, 0x02},
        {0x00, 0x3c, 0x42, 0x42, 0x3c, 0x42, 0x42, 0x3c},
        {0x00, 0x3c, 0x42, 0x42, 0x3c, 0x02, 0x02, 0x3c},
    };
    const auto& digits = BitmapFont::Shared().digitRows;
    for (int d = 0; d < 10; ++d) {
        EXPECT_EQ(Rows(digits.begin() + d * 16, digits.begin() + d * 16 + 8), expected[d]) << d;
    }
}

TEST(DrawGlyph, DrawsTheLetterFUnmirroredAtTheOrigin) {
    FrameCanvas canvas = FilledCanvas();
    DrawGlyph(canvas, 0, 0, 'F', Ink);
    const Pixels changed = ChangedPixels(canvas);
    for (int x = 0; x <= 6; ++x) {
        EXPECT_TRUE(changed.count({x, 2})) << "top bar at x " << x;
    }
    for (int x = 0; x <= 3; ++x) {
        EXPECT_TRUE(changed.count({x, 11})) << "foot at x " << x;
    }
    EXPECT_FALSE(changed.count({7, 2}));
    EXPECT_FALSE(changed.count({4, 11}));
    EXPECT_EQ(changed, GlyphPixels(GlyphRows('F'), 0, 0));
    EXPECT_EQ(canvas.At(0, 2), Ink);
}

TEST(DrawGlyph, SetsOnlyTheGlyphsPixelsAndKeepsTheRestOfTheCell) {
    const struct {
        uint8_t glyph;
        Pixels expected;
    } cases[] = {
        {0x5F, GlyphPixels(Rows{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff}, 100, 50)},
        {0xDB, GlyphPixels(Rows(16, 0xff), 100, 50)},
        {0xE9,
         GlyphPixels(Rows{0x18, 0x0c, 0, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x3e}, 100,
                     50)},
    };
    for (const auto& c : cases) {
        FrameCanvas canvas = FilledCanvas();
        DrawGlyph(canvas, 100, 50, c.glyph, Ink);
        EXPECT_EQ(ChangedPixels(canvas), c.expected) << "glyph " << int{c.glyph};
    }
}

TEST(DrawGlyph, SkipsPixelsOutsideTheCanvasOneByOne) {
    const Rows block(16, 0xff);
    const struct {
        const char* name;
        int x, y;
        Pixels expected;
    } cases[] = {
        {"left edge", -3, 10, GlyphPixels(Rows(16, 0x1f), 0, 10)},
        {"top edge", 20, -5, GlyphPixels(Rows(11, 0xff), 20, 0)},
        {"bottom edge", 20, 470, GlyphPixels(Rows(10, 0xff), 20, 470)},
        {"right edge", 636, 0, GlyphPixels(Rows(16, 0x0f), 636, 0)},
        {"wholly outside", 640, 0, {}},
    };
    for (const auto& c : cases) {
        FrameCanvas canvas = FilledCanvas();
        DrawGlyph(canvas, static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), 0xDB, Ink);
        EXPECT_EQ(ChangedPixels(canvas), c.expected) << c.name;
    }
    // The columns that show are the glyph's own columns 3 to 7.
    FrameCanvas canvas = FilledCanvas();
    DrawGlyph(canvas, -3, 0, 'F', Ink);
    EXPECT_EQ(ChangedPixels(canvas),
              GlyphPixels(Rows{0, 0, 0x0f, 0x0c, 0x08, 0x02, 0x03, 0x02, 0, 0, 0, 0x01}, 0, 0));
}

TEST(DrawString, AdvancesEightPixelsPerByte) {
    FrameCanvas canvas = FilledCanvas();
    DrawString(canvas, 10, 20, "F_\xE9", Ink);
    Pixels expected = GlyphPixels(GlyphRows('F'), 10, 20);
    expected.merge(GlyphPixels(GlyphRows('_'), 18, 20));
    expected.merge(GlyphPixels(GlyphRows(0xE9), 26, 20));
    EXPECT_EQ(ChangedPixels(canvas), expected);
}

TEST(DrawString, DrawsOnlyTheVisiblePartOfAStringThatRunsOffTheCanvas) {
    FrameCanvas canvas = FilledCanvas();
    DrawString(canvas, 636, 100, "\xDB\xDB\xDB", Ink);
    EXPECT_EQ(ChangedPixels(canvas), GlyphPixels(Rows(16, 0x0f), 636, 100));

    // So long that its later glyphs' positions leave the 16-bit range: nothing wraps around.
    canvas = FilledCanvas();
    DrawString(canvas, 600, 100, std::string(10000, '\xDB'), Ink);
    EXPECT_EQ(ChangedPixels(canvas).size(), 40u * 16u);
    canvas = FilledCanvas();
    DrawString(canvas, -80000, 100, std::string(10000, '\xDB'), Ink);
    EXPECT_EQ(ChangedPixels(canvas).size(), 0u);
}

TEST(DrawString, LeavesTheCanvasAloneForBlankGlyphsAndEmptyText) {
    const std::string blanks[] = {std::string(), " ", std::string(1, '\0'), "\t\n\v\f\r", "\xFF"};
    for (const std::string& text : blanks) {
        FrameCanvas canvas = FilledCanvas();
        DrawString(canvas, 300, 300, text, Ink);
        EXPECT_TRUE(ChangedPixels(canvas).empty()) << "text of " << text.size() << " bytes";
    }
}

}  // namespace
}  // namespace glint
