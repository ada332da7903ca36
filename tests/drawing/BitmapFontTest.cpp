// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/BitmapFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/CanvasFrames.h"
#include "tests/support/SevenSegmentDigits.h"
#include "tests/support/SourceTree.h"

namespace glint {
namespace {

using Pixels = std::set<std::pair<int, int>>;
using Rows = std::vector<uint8_t>;

using test::CanvasBackground;
using test::FilledCanvas;
// Must differ from CanvasBackground, because ChangedPixels finds drawn pixels only by their
// difference from it.
constexpr uint8_t Ink = 13;

// Every pixel that no longer holds the background.
Pixels ChangedPixels(const FrameCanvas& canvas) {
    // The result is an ordered set of (x, y) pairs, so two drawings can be compared with ==
    // whatever order their pixels were found in. It holds positions only; the colour needs a check
    // of its own.
    Pixels changed;
    for (int x = 0; x < CanvasWidth; ++x) {
        for (int y = 0; y < CanvasHeight; ++y) {
            if (canvas.At(x, y) != CanvasBackground) {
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
            // The shift binds tighter than the &, so this tests bit k of the row. Bit k lands at
            // column x + k: 0x0f drawn at x 636 gives columns 636 to 639.
            if ((rows[static_cast<size_t>(r)] >> k & 1) != 0) {
                // Nothing is clipped here. ChangedPixels can never report a position outside the
                // canvas, so a test at an edge must pass rows and a position that are already cut
                // to the visible part.
                pixels.insert({x + k, y + r});
            }
        }
    }
    return pixels;
}

// The glyphs that replace the ROM glyphs, typed from the product's table: rows 0 to 15, bit 0 =
// leftmost pixel.
const struct {
    // Index into the 256-entry glyph table; the entry there is overwritten as a whole, all 16
    // rows.
    uint8_t code;
    // Sixteen hex bytes separated by spaces, top row first, which ParseHexRows turns into numbers.
    // They are already in the font's bit order and must not go through ReversedBits.
    const char* rows;
} Replacements[] = {
    {0x07, "00 00 00 18 3c 7e ff ff 7e 18 18 3c 00 00 00 00"},  // spade (same rows as 0x06)
    {0x09, "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},  // blank
    {0x0A, "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},  // blank
    {0x0B, "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},  // blank
    {0x0C, "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},  // blank
    {0x0D, "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},  // blank
    {0x1C, "00 00 00 00 00 0c 06 7f 06 0c 00 00 00 00 00 00"},  // left arrow (same rows as 0x1B)
    {0x1D, "00 00 00 00 00 0c 06 7f 06 0c 00 00 00 00 00 00"},  // left arrow (same rows as 0x1B)
    {0x1E, "00 00 00 00 00 0c 06 7f 06 0c 00 00 00 00 00 00"},  // left arrow (same rows as 0x1B)
    {0x1F, "00 00 00 00 00 0c 06 7f 06 0c 00 00 00 00 00 00"},  // left arrow (same rows as 0x1B)
    {0x30, "00 00 1c 36 63 63 6b 6b 63 63 36 1c 00 00 00 00"},  // 0
    {0x4D, "00 00 63 77 7f 7f 6b 63 63 63 63 63 00 00 00 00"},  // M
    {0x54, "00 00 7e 7e 5a 18 18 18 18 18 18 3c 00 00 00 00"},  // T
    {0x56, "00 00 63 63 63 63 63 63 63 36 1c 08 00 00 00 00"},  // V
    {0x57, "00 00 63 63 63 63 6b 6b 6b 7f 77 36 00 00 00 00"},  // W
    {0x58, "00 00 63 63 36 3e 1c 1c 3e 36 63 63 00 00 00 00"},  // X
    {0x59, "00 00 66 66 66 66 3c 18 18 18 18 3c 00 00 00 00"},  // Y
    {0x5A, "00 00 7f 63 61 30 18 0c 06 43 63 7f 00 00 00 00"},  // Z
    {0x60, "00 0c 18 30 00 00 00 00 00 00 00 00 00 00 00 00"},  // grave accent
    {0x66, "00 00 38 6c 4c 0c 1e 0c 0c 0c 0c 1e 00 00 00 00"},  // f
    {0x6D, "00 00 00 00 00 37 7f 6b 6b 6b 6b 63 00 00 00 00"},  // m
    {0x76, "00 00 00 00 00 63 63 63 63 63 36 1c 00 00 00 00"},  // v
    {0x77, "00 00 00 00 00 63 63 6b 6b 6b 7f 36 00 00 00 00"},  // w
    {0x78, "00 00 00 00 00 63 36 1c 1c 1c 36 63 00 00 00 00"},  // x
    {0x7C, "00 00 18 18 18 18 18 18 18 18 18 18 00 00 00 00"},  // vertical bar, unbroken
    {0x7E, "00 6e 3b 00 00 00 00 00 00 00 00 00 00 00 00 00"},  // ~
    {0x80, "00 00 3c 66 43 03 03 03 03 43 66 3c 18 0e 00 00"},  // Ç
    {0x87, "00 00 00 00 00 3e 63 03 03 03 63 3e 18 0e 00 00"},  // ç
    {0x8F, "1c 36 1c 08 1c 36 63 63 7f 63 63 63 00 00 00 00"},  // Å
    {0x90, "30 18 00 7f 66 46 16 1e 16 46 66 7f 00 00 00 00"},  // É
    {0x91, "00 00 00 00 00 37 6c 6c 7e 1b 1b 76 00 00 00 00"},  // æ
    {0x9B, "00 00 00 00 00 3e 73 7b 6f 67 63 3e 00 00 00 00"},  // ø
    {0x9D, "00 20 3e 73 73 6b 6b 6b 6b 67 67 3e 02 00 00 00"},  // Ø
    {0x9E, "00 00 00 00 00 63 36 1c 1c 36 63 00 00 00 00 00"},  // ×
    {0x9F, "00 70 d8 18 18 18 7e 18 18 18 1b 0e 00 00 00 00"},  // ƒ
    {0xA6, "00 00 3c 36 36 7c 00 7e 00 00 00 00 00 00 00 00"},  // ª
    {0xA7, "00 00 1c 36 36 1c 00 3e 00 00 00 00 00 00 00 00"},  // º
    {0xA9, "00 00 3e 41 4d 55 4d 55 55 41 3e 00 00 00 00 00"},  // ®
    {0xAB, "00 06 07 46 66 36 18 0c 06 3b 61 30 18 7c 00 00"},  // ½
    {0xAC, "00 06 07 46 66 36 18 0c 66 73 59 fc 60 60 00 00"},  // ¼
    {0xB5, "06 03 08 1c 36 63 63 7f 63 63 63 63 00 00 00 00"},  // Á
    {0xB6, "3e 63 08 1c 36 63 63 7f 63 63 63 63 00 00 00 00"},  // Â
    {0xB7, "30 60 08 1c 36 63 63 7f 63 63 63 63 00 00 00 00"},  // À
    {0xB8, "00 00 3e 41 59 45 45 45 59 41 3e 00 00 00 00 00"},  // ©
    {0xBD, "00 00 18 18 3e 63 03 03 63 3e 18 18 00 00 00 00"},  // ¢
    {0xBE, "00 00 00 66 66 3c 18 7e 18 7e 18 18 00 00 00 00"},  // ¥
    {0xC6, "00 00 6e 3b 00 1e 30 3e 33 33 33 6e 00 00 00 00"},  // ã
    {0xC7, "6e 3b 00 1c 36 63 63 7f 63 63 63 63 00 00 00 00"},  // Ã
    {0xCF, "00 00 00 00 63 3e 63 63 63 63 3e 63 00 00 00 00"},  // ¤
    {0xD0, "00 00 2c 18 34 60 7c 66 66 66 66 3c 00 00 00 00"},  // ð
    {0xD1, "00 00 1f 36 66 66 6f 66 66 66 36 1f 00 00 00 00"},  // Ð
    {0xD2, "1c 36 00 7f 66 46 16 1e 16 46 66 7f 00 00 00 00"},  // Ê
    {0xD3, "00 63 00 7f 66 46 16 1e 16 46 66 7f 00 00 00 00"},  // Ë
    {0xD4, "0c 18 00 7f 66 46 16 1e 16 46 66 7f 00 00 00 00"},  // È
    {0xD5, "00 00 00 00 00 1c 18 18 18 18 18 3c 00 00 00 00"},  // ı (dotless i)
    {0xD6, "30 18 00 3c 18 18 18 18 18 18 18 3c 00 00 00 00"},  // Í
    {0xD7, "3c 66 00 3c 18 18 18 18 18 18 18 3c 00 00 00 00"},  // Î
    {0xD8, "00 66 00 3c 18 18 18 18 18 18 18 3c 00 00 00 00"},  // Ï
    {0xDD, "00 18 18 18 18 18 00 00 18 18 18 18 18 00 00 00"},  // ¦ (broken bar)
    {0xDE, "0c 18 00 3c 18 18 18 18 18 18 18 3c 00 00 00 00"},  // Ì
    {0xE0, "18 0c 00 3e 63 63 63 63 63 63 63 3e 00 00 00 00"},  // Ó
    {0xE2, "1c 36 00 3e 63 63 63 63 63 63 63 3e 00 00 00 00"},  // Ô
    {0xE3, "0c 18 00 3e 63 63 63 63 63 63 63 3e 00 00 00 00"},  // Ò
    {0xE4, "00 00 6e 3b 00 3e 63 63 63 63 63 3e 00 00 00 00"},  // õ
    {0xE5, "6e 3b 00 3e 63 63 63 63 63 63 63 3e 00 00 00 00"},  // Õ
    {0xE6, "00 00 00 00 00 66 66 66 66 66 66 3e 06 06 03 00"},  // µ
    {0xE7, "00 00 07 06 06 3e 66 66 66 66 66 3e 06 06 0f 00"},  // þ
    {0xE8, "00 00 0f 06 3e 66 66 66 66 3e 06 0f 00 00 00 00"},  // Þ
    {0xE9, "18 0c 00 63 63 63 63 63 63 63 63 3e 00 00 00 00"},  // Ú
    {0xEA, "1c 36 00 63 63 63 63 63 63 63 63 3e 00 00 00 00"},  // Û
    {0xEB, "0c 18 00 63 63 63 63 63 63 63 63 3e 00 00 00 00"},  // Ù
    {0xEC, "00 30 18 0c 00 63 63 63 63 63 63 7e 60 30 1f 00"},  // ý
    {0xED, "30 18 00 66 66 66 66 3c 18 18 18 3c 00 00 00 00"},  // Ý
    {0xEE, "00 ff 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},  // ¯ (macron)
    {0xEF, "00 30 18 0c 00 00 00 00 00 00 00 00 00 00 00 00"},  // ´ (acute accent)
    {0xF0, "00 00 00 00 00 00 00 7f 00 00 00 00 00 00 00 00"},  // soft hyphen (same rows as 0x2D)
    {0xF1, "00 00 00 00 18 18 7e 18 18 00 00 7e 00 00 00 00"},  // ±
    {0xF2, "00 00 00 00 00 00 00 00 00 00 00 00 ff 00 ff 00"},  // ‗ (double low line)
    {0xF3, "00 07 0c 46 6c 37 18 0c 66 73 59 fc 60 60 00 00"},  // ¾
    {0xF4, "00 00 fe db db db de d8 d8 d8 d8 d8 00 00 00 00"},  // ¶ (same rows as 0x14)
    {0xF5, "00 3e 63 06 1c 36 63 63 36 1c 30 63 3e 00 00 00"},  // § (same rows as 0x15)
    {0xF6, "00 00 00 00 00 18 00 7e 00 18 00 00 00 00 00 00"},  // ÷
    {0xF7, "00 00 00 00 00 00 00 00 00 00 00 18 30 1e 00 00"},  // ¸ (cedilla)
    {0xF9, "00 63 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},  // ¨ (diaeresis)
    {0xFA, "00 00 00 00 00 00 00 18 00 00 00 00 00 00 00 00"},  // · (middle dot)
    {0xFB, "00 18 1c 18 18 18 3c 00 00 00 00 00 00 00 00 00"},  // ¹
    {0xFC, "00 3e 60 3c 60 60 3e 00 00 00 00 00 00 00 00 00"},  // ³
    {0xFD, "00 3c 66 30 18 4c 7e 00 00 00 00 00 00 00 00 00"},  // ²
    {0xFE, "00 00 00 00 7e 7e 7e 7e 7e 7e 7e 00 00 00 00 00"},  // ■ (small square)
};

// Splits at white space and reads each piece as base 16, so "1c 36" becomes {0x1c, 0x36}. The
// number of rows is whatever the text holds; a replacement with a row too few or too many would
// show as a differing glyph, since the font is read as exactly 16 rows.
Rows ParseHexRows(const std::string& text) {
    Rows rows;
    std::istringstream in(text);
    std::string value;
    while (in >> value) {
        rows.push_back(static_cast<uint8_t>(std::stoi(value, nullptr, 16)));
    }
    return rows;
}

uint8_t ReversedBits(uint8_t byte) {
    uint8_t reversed = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if ((byte >> bit & 1) != 0) {
            // Bit 0 moves to bit 7, bit 1 to bit 6 and so on. The top bar of the F is 0xfe in the
            // source file and becomes 0x7f, which puts its leftmost pixel in bit 0.
            reversed = static_cast<uint8_t>(reversed | 1 << (7 - bit));
        }
    }
    return reversed;
}

// The table the font must hold, built without the production table: the VGA ROM font from its
// source file (one glyph per line, 32 hex digits, bit 7 = leftmost pixel), every row byte
// reversed, then the replacements in place. Empty when the font file cannot be read.
const std::vector<Rows>& ExpectedGlyphTable() {
    // The lambda runs once, on the first call. Later calls return the same table, so the file is
    // read and parsed a single time for all tests, and the returned reference stays valid between
    // them.
    static const std::vector<Rows> table = [] {
        std::vector<Rows> glyphs;
        std::ifstream font(test::SourceFile("tests/drawing/font/vga8x16-cp437.hex"));
        std::string line;
        while (std::getline(font, line)) {
            Rows rows;
            // Takes two digits at a time and stops when no full pair is left. A line of 32 digits
            // gives 16 rows, and a single trailing character, such as a carriage return, is
            // ignored instead of being parsed.
            for (size_t i = 0; i + 1 < line.size(); i += 2) {
                rows.push_back(
                    ReversedBits(static_cast<uint8_t>(std::stoi(line.substr(i, 2), nullptr, 16))));
            }
            glyphs.push_back(rows);
        }
        // A missing file yields no lines and a damaged one may yield the wrong number; both end as
        // an empty table. The check has to come before the replacements, whose codes go up to 0xFE
        // and would otherwise index past the end.
        if (glyphs.size() != 256) {
            return std::vector<Rows>{};
        }
        // Done after the reversal, because the replacement rows already have bit 0 leftmost.
        // Reversing them too would mirror them.
        for (const auto& replacement : Replacements) {
            glyphs[replacement.code] = ParseHexRows(replacement.rows);
        }
        return glyphs;
    }();
    return table;
}

Rows ExpectedGlyphRows(uint8_t glyph) {
    // The bounds-checked at() throws when the table is empty, so a test that depends on the font
    // file fails instead of reading invalid memory.
    return ExpectedGlyphTable().at(glyph);
}

TEST(BitmapFont, HoldsTheBitReversedRomGlyphsWithTheReplacementsInPlace) {
    const std::vector<Rows>& expected = ExpectedGlyphTable();
    // An ASSERT and not an EXPECT: the lines below index the table directly, which is undefined
    // for an empty one.
    ASSERT_EQ(expected.size(), 256u) << "the font source file is missing or damaged";
    // Pins the size of the typed table, so that a row lost or added while editing it is noticed.
    // Change the number together with the table.
    ASSERT_EQ(std::size(Replacements), 89u);
    // The reference itself against the worked example: the ROM's F, reversed.
    EXPECT_EQ(expected[0x46],
              (Rows{0, 0, 0x7f, 0x66, 0x46, 0x16, 0x1e, 0x16, 6, 6, 6, 0x0f, 0, 0, 0, 0}));

    const BitmapFont& font = BitmapFont::Shared();
    std::string differing;
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int glyph = 0; glyph < 256; ++glyph) {
        Rows actual;
        for (int row = 0; row < 16; ++row) {
            actual.push_back(font.GlyphRow(static_cast<uint8_t>(glyph), row));
        }
        if (actual != expected[static_cast<size_t>(glyph)]) {
            differing += ' ';
            // Collects the decimal codes of all differing glyphs, so one failure message lists
            // them together instead of stopping at the first.
            differing += std::to_string(glyph);
        }
    }
    EXPECT_EQ(differing, "") << "glyphs that differ from the ROM font with the replacements";
}

TEST(BitmapFont, HoldsTheSevenSegmentDigitsInTheirFirstEightRows) {
    const BitmapFont& font = BitmapFont::Shared();
    for (int d = 0; d < 10; ++d) {
        const auto& expected = test::SevenSegmentDigits[d];
        Rows actual;
        for (int row = 0; row < 8; ++row) {
            actual.push_back(font.DigitRow(d, row));
        }
        // The vectors compare by length as well as content, so each reference digit must have
        // exactly the eight rows read above.
        EXPECT_EQ(actual, Rows(std::begin(expected), std::end(expected))) << d;
    }
}

// Row 2 of the F is 0x7f, columns 0 to 6, and row 11 is 0x0f, columns 0 to 3. A mirrored F would
// light columns 1 to 7 and 4 to 7 instead, which is why (7, 2) and (4, 11) must stay background.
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
    // Set equality also catches stray pixels, which the single checks above would miss.
    EXPECT_EQ(changed, GlyphPixels(ExpectedGlyphRows('F'), 0, 0));
    // ChangedPixels only tells that a pixel is no longer background; this confirms that it holds
    // the requested colour.
    EXPECT_EQ(canvas.At(0, 2), Ink);
}

// The expected rows are typed here instead of taken from the font file. Rows left out at the end
// count as blank: 0x5F sets only row 13, and 0xE9 has nothing below row 11.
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
        // The braces turn the byte into an int, so the message shows a number and not a raw
        // character.
        EXPECT_EQ(ChangedPixels(canvas), c.expected) << "glyph " << int{c.glyph};
    }
}

// Glyph 0xDB fills its whole 8 x 16 cell, so the visible part is a plain rectangle. At x -3 five
// columns remain (0x1f from column 0), at y -5 eleven rows, at y 470 ten rows, and at x 636 four
// columns (0x0f).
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
    // The solid block cannot show which columns were cut, but the F can. Its rows lose their three
    // lowest bits: 0x7f becomes 0x0f, 0x66 becomes 0x0c, and 0x06 becomes 0 and vanishes.
    DrawGlyph(canvas, -3, 0, 'F', Ink);
    EXPECT_EQ(ChangedPixels(canvas),
              GlyphPixels(Rows{0, 0, 0x0f, 0x0c, 0x08, 0x02, 0x03, 0x02, 0, 0, 0, 0x01}, 0, 0));
}

TEST(DrawString, AdvancesEightPixelsPerByte) {
    FrameCanvas canvas = FilledCanvas();
    // The cells start at x 10, 18 and 26. The last byte is above 0x7F, so it has to be taken as
    // unsigned to select glyph 0xE9 where char is signed.
    DrawString(canvas, 10, 20, "F_\xE9", Ink);
    Pixels expected = GlyphPixels(ExpectedGlyphRows('F'), 10, 20);
    // Neighbouring cells share no column, so merging the sets loses no pixel.
    expected.merge(GlyphPixels(ExpectedGlyphRows('_'), 18, 20));
    expected.merge(GlyphPixels(ExpectedGlyphRows(0xE9), 26, 20));
    EXPECT_EQ(ChangedPixels(canvas), expected);
}

TEST(DrawString, DrawsOnlyTheVisiblePartOfAStringThatRunsOffTheCanvas) {
    FrameCanvas canvas = FilledCanvas();
    // Only the first glyph reaches the canvas, with its columns 636 to 639; the others start at
    // 644 and 652.
    DrawString(canvas, 636, 100, "\xDB\xDB\xDB", Ink);
    EXPECT_EQ(ChangedPixels(canvas), GlyphPixels(Rows(16, 0x0f), 636, 100));

    // So long that its later glyphs' positions leave the 16-bit range: nothing wraps around.
    canvas = FilledCanvas();
    // The last glyph starts at 600 + 9999 * 8 = 80592. Cut to 16 bits, the one at 65536 would
    // reappear at column 0; only the 40 columns from 600 to 639 may change.
    DrawString(canvas, 600, 100, std::string(10000, '\xDB'), Ink);
    EXPECT_EQ(ChangedPixels(canvas).size(), 40u * 16u);
    canvas = FilledCanvas();
    // The same from the left: the last glyph covers columns -8 to -1, so nothing shows. Cut to 16
    // bits, the glyph at -65536 would land on column 0.
    DrawString(canvas, -80000, 100, std::string(10000, '\xDB'), Ink);
    EXPECT_EQ(ChangedPixels(canvas).size(), 0u);
}

TEST(DrawString, LeavesTheCanvasAloneForBlankGlyphsAndEmptyText) {
    // The zero byte needs the count constructor, since a plain "\0" literal would convert to an
    // empty string. The control characters are codes 0x09 to 0x0D, which Replacements makes blank;
    // they must neither draw nor stop the test from passing as ordinary text.
    const std::string blanks[] = {std::string(), " ", std::string(1, '\0'), "\t\n\v\f\r", "\xFF"};
    for (const std::string& text : blanks) {
        FrameCanvas canvas = FilledCanvas();
        DrawString(canvas, 300, 300, text, Ink);
        EXPECT_TRUE(ChangedPixels(canvas).empty()) << "text of " << text.size() << " bytes";
    }
}

}  // namespace
}  // namespace glint
