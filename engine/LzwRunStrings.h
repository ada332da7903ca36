// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

#include "engine/LzwCodeStream.h"

namespace glint::lzw {

// The codes of the strings of one colour repeated, c, cc, ccc ... up to the longest such string
// the table holds, for each colour. Maps are mostly runs of one colour, and an LZW table learns
// them one pixel longer at a time: with these codes a run is matched in one step instead of one
// lookup per pixel.
class LzwRunStrings {
public:
    LzwRunStrings() : codes(Colours * (TableCodes + 1)) {}

    // Back to the strings of one pixel, as after a clear code.
    void Clear() {
        for (uint32_t colour = 0; colour < Colours; ++colour) {
            longest[colour] = {static_cast<uint16_t>(colour), 1};
            codes[colour * (TableCodes + 1) + 1] = static_cast<uint16_t>(colour);
        }
    }

    // The length of the longest string of `colour` alone.
    uint32_t Longest(uint32_t colour) const { return longest[colour].length; }
    // The code of that string.
    uint32_t LongestCode(uint32_t colour) const { return longest[colour].code; }
    // The code of `length` (1 ... Longest) pixels of `colour`.
    uint32_t Code(uint32_t colour, uint32_t length) const {
        return codes[colour * (TableCodes + 1) + length];
    }
    // The longest string of `colour` followed by `colour` got `code`.
    void Extend(uint32_t colour, uint32_t code) {
        String& string = longest[colour];
        string.code = static_cast<uint16_t>(code);
        codes[colour * (TableCodes + 1) + ++string.length] = string.code;
    }

private:
    // Kept together and apart from `codes`: the full-frame encoder asks for both at every code
    // it writes.
    struct String {
        uint16_t code;
        uint16_t length;
    };

    std::vector<uint16_t> codes;  // colour * 4097 + length -> code
    String longest[Colours] = {};
};

}  // namespace glint::lzw
