#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Generates drawing/GlyphTable.cpp, the 256 text glyphs of the built-in font.

Input: the IBM VGA 8x16 ROM font for code page 437, one glyph per line as 32 hex digits
(16 row bytes, top row first, leftmost pixel in bit 7). Every row byte is bit-reversed, since
our table keeps the leftmost pixel in bit 0, and the glyphs below replace the ROM glyphs at
their positions (blank control codes, narrower letter forms, and code page 850 for 128-255).

Usage: python3 tools/fontgen/generate_glyph_table.py FONT.hex > drawing/GlyphTable.cpp
Only the Python standard library is needed; the build uses the committed output.
"""

import sys

GlyphCount = 256
RowsPerGlyph = 16

# Replacement glyphs, already in our bit order (bit 0 = leftmost pixel), rows 0-15.
Replacements = {
    0x07: "00 00 00 18 3c 7e ff ff 7e 18 18 3c 00 00 00 00",  # spade (same rows as 0x06)
    0x09: "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",  # blank
    0x0A: "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",  # blank
    0x0B: "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",  # blank
    0x0C: "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",  # blank
    0x0D: "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",  # blank
    0x1C: "00 00 00 00 00 0c 06 7f 06 0c 00 00 00 00 00 00",  # left arrow (same rows as 0x1B)
    0x1D: "00 00 00 00 00 0c 06 7f 06 0c 00 00 00 00 00 00",  # left arrow (same rows as 0x1B)
    0x1E: "00 00 00 00 00 0c 06 7f 06 0c 00 00 00 00 00 00",  # left arrow (same rows as 0x1B)
    0x1F: "00 00 00 00 00 0c 06 7f 06 0c 00 00 00 00 00 00",  # left arrow (same rows as 0x1B)
    0x30: "00 00 1c 36 63 63 6b 6b 63 63 36 1c 00 00 00 00",  # 0
    0x4D: "00 00 63 77 7f 7f 6b 63 63 63 63 63 00 00 00 00",  # M
    0x54: "00 00 7e 7e 5a 18 18 18 18 18 18 3c 00 00 00 00",  # T
    0x56: "00 00 63 63 63 63 63 63 63 36 1c 08 00 00 00 00",  # V
    0x57: "00 00 63 63 63 63 6b 6b 6b 7f 77 36 00 00 00 00",  # W
    0x58: "00 00 63 63 36 3e 1c 1c 3e 36 63 63 00 00 00 00",  # X
    0x59: "00 00 66 66 66 66 3c 18 18 18 18 3c 00 00 00 00",  # Y
    0x5A: "00 00 7f 63 61 30 18 0c 06 43 63 7f 00 00 00 00",  # Z
    0x60: "00 0c 18 30 00 00 00 00 00 00 00 00 00 00 00 00",  # grave accent
    0x66: "00 00 38 6c 4c 0c 1e 0c 0c 0c 0c 1e 00 00 00 00",  # f
    0x6D: "00 00 00 00 00 37 7f 6b 6b 6b 6b 63 00 00 00 00",  # m
    0x76: "00 00 00 00 00 63 63 63 63 63 36 1c 00 00 00 00",  # v
    0x77: "00 00 00 00 00 63 63 6b 6b 6b 7f 36 00 00 00 00",  # w
    0x78: "00 00 00 00 00 63 36 1c 1c 1c 36 63 00 00 00 00",  # x
    0x7C: "00 00 18 18 18 18 18 18 18 18 18 18 00 00 00 00",  # vertical bar, unbroken
    0x7E: "00 6e 3b 00 00 00 00 00 00 00 00 00 00 00 00 00",  # ~
    0x80: "00 00 3c 66 43 03 03 03 03 43 66 3c 18 0e 00 00",  # Ç
    0x87: "00 00 00 00 00 3e 63 03 03 03 63 3e 18 0e 00 00",  # ç
    0x8F: "1c 36 1c 08 1c 36 63 63 7f 63 63 63 00 00 00 00",  # Å
    0x90: "30 18 00 7f 66 46 16 1e 16 46 66 7f 00 00 00 00",  # É
    0x91: "00 00 00 00 00 37 6c 6c 7e 1b 1b 76 00 00 00 00",  # æ
    0x9B: "00 00 00 00 00 3e 73 7b 6f 67 63 3e 00 00 00 00",  # ø
    0x9D: "00 20 3e 73 73 6b 6b 6b 6b 67 67 3e 02 00 00 00",  # Ø
    0x9E: "00 00 00 00 00 63 36 1c 1c 36 63 00 00 00 00 00",  # ×
    0x9F: "00 70 d8 18 18 18 7e 18 18 18 1b 0e 00 00 00 00",  # ƒ
    0xA6: "00 00 3c 36 36 7c 00 7e 00 00 00 00 00 00 00 00",  # ª
    0xA7: "00 00 1c 36 36 1c 00 3e 00 00 00 00 00 00 00 00",  # º
    0xA9: "00 00 3e 41 4d 55 4d 55 55 41 3e 00 00 00 00 00",  # ®
    0xAB: "00 06 07 46 66 36 18 0c 06 3b 61 30 18 7c 00 00",  # ½
    0xAC: "00 06 07 46 66 36 18 0c 66 73 59 fc 60 60 00 00",  # ¼
    0xB5: "06 03 08 1c 36 63 63 7f 63 63 63 63 00 00 00 00",  # Á
    0xB6: "3e 63 08 1c 36 63 63 7f 63 63 63 63 00 00 00 00",  # Â
    0xB7: "30 60 08 1c 36 63 63 7f 63 63 63 63 00 00 00 00",  # À
    0xB8: "00 00 3e 41 59 45 45 45 59 41 3e 00 00 00 00 00",  # ©
    0xBD: "00 00 18 18 3e 63 03 03 63 3e 18 18 00 00 00 00",  # ¢
    0xBE: "00 00 00 66 66 3c 18 7e 18 7e 18 18 00 00 00 00",  # ¥
    0xC6: "00 00 6e 3b 00 1e 30 3e 33 33 33 6e 00 00 00 00",  # ã
    0xC7: "6e 3b 00 1c 36 63 63 7f 63 63 63 63 00 00 00 00",  # Ã
    0xCF: "00 00 00 00 63 3e 63 63 63 63 3e 63 00 00 00 00",  # ¤
    0xD0: "00 00 2c 18 34 60 7c 66 66 66 66 3c 00 00 00 00",  # ð
    0xD1: "00 00 1f 36 66 66 6f 66 66 66 36 1f 00 00 00 00",  # Ð
    0xD2: "1c 36 00 7f 66 46 16 1e 16 46 66 7f 00 00 00 00",  # Ê
    0xD3: "00 63 00 7f 66 46 16 1e 16 46 66 7f 00 00 00 00",  # Ë
    0xD4: "0c 18 00 7f 66 46 16 1e 16 46 66 7f 00 00 00 00",  # È
    0xD5: "00 00 00 00 00 1c 18 18 18 18 18 3c 00 00 00 00",  # ı (dotless i)
    0xD6: "30 18 00 3c 18 18 18 18 18 18 18 3c 00 00 00 00",  # Í
    0xD7: "3c 66 00 3c 18 18 18 18 18 18 18 3c 00 00 00 00",  # Î
    0xD8: "00 66 00 3c 18 18 18 18 18 18 18 3c 00 00 00 00",  # Ï
    0xDD: "00 18 18 18 18 18 00 00 18 18 18 18 18 00 00 00",  # ¦ (broken bar)
    0xDE: "0c 18 00 3c 18 18 18 18 18 18 18 3c 00 00 00 00",  # Ì
    0xE0: "18 0c 00 3e 63 63 63 63 63 63 63 3e 00 00 00 00",  # Ó
    0xE2: "1c 36 00 3e 63 63 63 63 63 63 63 3e 00 00 00 00",  # Ô
    0xE3: "0c 18 00 3e 63 63 63 63 63 63 63 3e 00 00 00 00",  # Ò
    0xE4: "00 00 6e 3b 00 3e 63 63 63 63 63 3e 00 00 00 00",  # õ
    0xE5: "6e 3b 00 3e 63 63 63 63 63 63 63 3e 00 00 00 00",  # Õ
    0xE6: "00 00 00 00 00 66 66 66 66 66 66 3e 06 06 03 00",  # µ
    0xE7: "00 00 07 06 06 3e 66 66 66 66 66 3e 06 06 0f 00",  # þ
    0xE8: "00 00 0f 06 3e 66 66 66 66 3e 06 0f 00 00 00 00",  # Þ
    0xE9: "18 0c 00 63 63 63 63 63 63 63 63 3e 00 00 00 00",  # Ú
    0xEA: "1c 36 00 63 63 63 63 63 63 63 63 3e 00 00 00 00",  # Û
    0xEB: "0c 18 00 63 63 63 63 63 63 63 63 3e 00 00 00 00",  # Ù
    0xEC: "00 30 18 0c 00 63 63 63 63 63 63 7e 60 30 1f 00",  # ý
    0xED: "30 18 00 66 66 66 66 3c 18 18 18 3c 00 00 00 00",  # Ý
    0xEE: "00 ff 00 00 00 00 00 00 00 00 00 00 00 00 00 00",  # ¯ (macron)
    0xEF: "00 30 18 0c 00 00 00 00 00 00 00 00 00 00 00 00",  # ´ (acute accent)
    0xF0: "00 00 00 00 00 00 00 7f 00 00 00 00 00 00 00 00",  # soft hyphen (same rows as 0x2D)
    0xF1: "00 00 00 00 18 18 7e 18 18 00 00 7e 00 00 00 00",  # ±
    0xF2: "00 00 00 00 00 00 00 00 00 00 00 00 ff 00 ff 00",  # ‗ (double low line)
    0xF3: "00 07 0c 46 6c 37 18 0c 66 73 59 fc 60 60 00 00",  # ¾
    0xF4: "00 00 fe db db db de d8 d8 d8 d8 d8 00 00 00 00",  # ¶ (same rows as 0x14)
    0xF5: "00 3e 63 06 1c 36 63 63 36 1c 30 63 3e 00 00 00",  # § (same rows as 0x15)
    0xF6: "00 00 00 00 00 18 00 7e 00 18 00 00 00 00 00 00",  # ÷
    0xF7: "00 00 00 00 00 00 00 00 00 00 00 18 30 1e 00 00",  # ¸ (cedilla)
    0xF9: "00 63 00 00 00 00 00 00 00 00 00 00 00 00 00 00",  # ¨ (diaeresis)
    0xFA: "00 00 00 00 00 00 00 18 00 00 00 00 00 00 00 00",  # · (middle dot)
    0xFB: "00 18 1c 18 18 18 3c 00 00 00 00 00 00 00 00 00",  # ¹
    0xFC: "00 3e 60 3c 60 60 3e 00 00 00 00 00 00 00 00 00",  # ³
    0xFD: "00 3c 66 30 18 4c 7e 00 00 00 00 00 00 00 00 00",  # ²
    0xFE: "00 00 00 00 7e 7e 7e 7e 7e 7e 7e 00 00 00 00 00",  # ■ (small square)
}


def ReverseBits(byte):
    return int(f"{byte:08b}"[::-1], 2)


def ReadRomFont(path):
    with open(path, encoding="ascii") as font:
        lines = font.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if len(lines) != GlyphCount:
        sys.exit(f"{path}: expected {GlyphCount} glyph lines, found {len(lines)}")
    glyphs = []
    for number, line in enumerate(lines, 1):
        if len(line) != 2 * RowsPerGlyph:
            sys.exit(f"{path}: line {number} does not hold {RowsPerGlyph} row bytes")
        glyphs.append([int(line[i : i + 2], 16) for i in range(0, len(line), 2)])
    return glyphs


def BuildTable(romGlyphs):
    table = [[ReverseBits(row) for row in glyph] for glyph in romGlyphs]
    for code, text in Replacements.items():
        rows = [int(value, 16) for value in text.split()]
        if len(rows) != RowsPerGlyph:
            sys.exit(f"replacement 0x{code:02X} does not hold {RowsPerGlyph} rows")
        table[code] = rows
    # The letter F tells a reversed table from an unreversed one.
    expectedF = [0x00, 0x00, 0x7F, 0x66, 0x46, 0x16, 0x1E, 0x16,
                 0x06, 0x06, 0x06, 0x0F, 0x00, 0x00, 0x00, 0x00]
    if table[0x46] != expectedF:
        sys.exit("the letter F does not come out as expected: is the input in ROM bit order?")
    return table


def WriteSource(table, out):
    out.write("// SPDX-License-Identifier: CC-BY-SA-4.0\n")
    out.write("// Generated by tools/fontgen/generate_glyph_table.py; do not edit.\n")
    out.write("// IBM VGA 8x16 font (code page 437, bit-reversed) with our replacement glyphs.\n")
    out.write("// The font data is under CC BY-SA 4.0: see NOTICE at the repository root.\n")
    out.write('#include "drawing/GlyphTable.h"\n\n')
    out.write("namespace glint {\n\n")
    out.write("// One glyph per line.\n// clang-format off\n")
    out.write("const std::array<uint8_t, GlyphTableSize> GlyphTable = {\n")
    for code, rows in enumerate(table):
        values = ", ".join(f"0x{row:02x}" for row in rows)
        out.write(f"    // 0x{code:02X}\n    {values},\n")
    out.write("};\n")
    out.write("// clang-format on\n\n")
    out.write("}  // namespace glint\n")


def Main():
    if len(sys.argv) != 2:
        sys.exit("usage: generate_glyph_table.py FONT.hex > drawing/GlyphTable.cpp")
    WriteSource(BuildTable(ReadRomFont(sys.argv[1])), sys.stdout)


if __name__ == "__main__":
    Main()
