// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

#include "engine/LzwCodeStream.h"

namespace glint::lzw {

// The strings of an LZW table as (prefix code, symbol) -> code, for symbols 0-15. Entry
// symbol * 4096 + prefix holds the code, 0 when empty (no string has code 0: the first codes
// are the symbols themselves), so a lookup is one load and one test. A clear empties only the
// entries added since the last. Grouping by symbol keeps the lookups of a run of one colour
// within 8 KiB.
class LzwStringTable {
public:
    static constexpr uint32_t Missing = 0;

    LzwStringTable() : children(TableCodes * Colours, 0), added(TableCodes) {}

    // Empties the table.
    void Clear() {
        for (size_t i = 0; i < addedCount; ++i) {
            children[added[i]] = 0;
        }
        addedCount = 0;
    }

    // The code of string `prefix` followed by `symbol`, or Missing.
    uint32_t Find(uint32_t prefix, uint32_t symbol) const {
        return children[symbol * TableCodes + prefix];
    }

    // Gives `code` to string `prefix` followed by `symbol`; at most 4096 strings between clears.
    void Add(uint32_t prefix, uint32_t symbol, uint32_t code) {
        const uint32_t entry = symbol * TableCodes + prefix;
        children[entry] = static_cast<uint16_t>(code);
        added[addedCount++] = entry;
    }

private:
    std::vector<uint16_t> children;
    std::vector<uint32_t> added;  // the entries given a code since the last clear
    size_t addedCount = 0;
};

}  // namespace glint::lzw
