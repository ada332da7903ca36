// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>

namespace glint {

inline constexpr int GlyphTableSize = 256 * 16;

// The 256 text glyphs, 16 row bytes each, bit 0 = leftmost pixel. Generated from the VGA ROM
// font by tools/fontgen/generate_glyph_table.py; see NOTICE for its licence.
extern const std::array<uint8_t, GlyphTableSize> GlyphTable;

}  // namespace glint
