// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/LzwCodeStream.h"

namespace glint::lzw {

// The strings of an LZW table as (prefix code, symbol) -> code, for symbols 0-15. Entry
// symbol * 4096 + prefix holds generation << 12 | code; an entry of another generation is
// empty, so a clear is one increment instead of a memset. Grouping by symbol keeps the
// lookups of a run of one colour within 8 KiB.
class LzwStringTable {
public:
    static constexpr uint32_t Missing = 0xFFFFFFFF;

    LzwStringTable() : children(TableCodes * Colours, 0) {}

    // Empties the table.
    void Clear() {
        if (generation == MaxGeneration) {
            std::fill(children.begin(), children.end(), uint16_t{0});
            generation = 0;
        }
        ++generation;
        tag = static_cast<uint32_t>(generation) << GenerationShift;
    }

    // The code of string `prefix` followed by `symbol`, or Missing.
    uint32_t Find(uint32_t prefix, uint32_t symbol) const {
        const uint32_t child = children[symbol * TableCodes + prefix];
        return (child & ~CodeMask) == tag ? child & CodeMask : Missing;
    }

    // Gives `code` to string `prefix` followed by `symbol`.
    void Add(uint32_t prefix, uint32_t symbol, uint32_t code) {
        children[symbol * TableCodes + prefix] = static_cast<uint16_t>(tag | code);
    }

private:
    static constexpr int GenerationShift = 12;
    static constexpr uint16_t MaxGeneration = 15;
    static constexpr uint32_t CodeMask = 0xFFF;

    std::vector<uint16_t> children;
    uint16_t generation = 0;
    uint32_t tag = 0;
};

}  // namespace glint::lzw
