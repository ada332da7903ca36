// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/LzwRunStrings.h"
#include "engine/LzwStringTable.h"

namespace glint {

// An LZW compressor for GIF image data that can write fewer codes than
// the greedy one: before taking the longest string the table holds, it tries up to `lookahead`
// shorter ones and keeps the one after which the next string reaches farthest (0: greedy).
// Runs of one symbol (the transparent index of a compact frame, a colour of the map) are
// matched in a single step.
// Any GIF decoder reads the result; the table is cleared when code 4096 would be assigned.
class LookaheadLzw {
public:
    // Compresses `count` indices 0-15, each below 2^minimumCodeSize, into `codeBytes`
    // (lzw::MaxCodeBytes) and returns the number of bytes written.
    size_t Compress(const uint8_t* symbols, size_t count, int minimumCodeSize, size_t lookahead,
                    uint8_t* codeBytes);

private:
    struct Match {
        size_t length;
        uint32_t code;
    };
    Match LongestMatch(size_t position, size_t limit) const;
    // The longest match, or a shorter one after which the next string reaches farther.
    Match ChooseMatch(size_t position, size_t lookahead) const;
    // Gives `code` to the string `prefix` + `follower` unless the table holds it already.
    void AddString(uint32_t prefix, uint8_t follower, uint32_t code);
    // Symbols the same as the one at `position`, from there on.
    size_t RunFrom(size_t position) const {
        return position >= runStart && position < runEnd ? runEnd - position : MeasureRun(position);
    }
    size_t MeasureRun(size_t position) const;
    void ClearTable();

    lzw::LzwStringTable table;
    lzw::LzwRunStrings runs;
    // The run measured last, [runStart, runEnd): the lookahead asks for the same run many times.
    mutable size_t runStart = 0;
    mutable size_t runEnd = 0;
    const uint8_t* symbols = nullptr;
    size_t count = 0;
};

}  // namespace glint
