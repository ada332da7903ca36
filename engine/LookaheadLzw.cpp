// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/LookaheadLzw.h"

#include <algorithm>

#include "engine/ByteWords.h"
#include "engine/LzwCodeStream.h"

namespace glint {

using namespace lzw;

void LookaheadLzw::ClearTable() {
    table.Clear();
    runs.Clear();
}

LookaheadLzw::Match LookaheadLzw::LongestMatch(size_t position, size_t limit) const {
    const uint8_t symbol = symbols[position];
    Match match{1, symbol};
    if (runs.Longest(symbol) > 1) {
        match.length = std::min<size_t>({RunFrom(position), runs.Longest(symbol), limit});
        match.code = runs.Code(symbol, static_cast<uint32_t>(match.length));
    }
    while (match.length < limit && position + match.length < count) {
        const uint32_t code = table.Find(match.code, symbols[position + match.length]);
        if (code == LzwStringTable::Missing) {
            break;
        }
        match.code = code;
        ++match.length;
    }
    return match;
}

size_t LookaheadLzw::MeasureRun(size_t position) const {
    // The lookahead asks for positions just before the run measured last: measure up to it.
    const uint8_t symbol = symbols[position];
    const bool before = position < runStart && runStart < runEnd && symbols[runStart] == symbol;
    const size_t limit = before ? runStart : count;
    size_t end = position + CountRepeats(symbols + position, symbol, limit - position);
    if (before && end == runStart) {
        end = runEnd;
    }
    runStart = position;
    runEnd = end;
    return runEnd - position;
}

LookaheadLzw::Match LookaheadLzw::ChooseMatch(size_t position, size_t lookahead) const {
    const Match longest = LongestMatch(position, count);
    if (lookahead == 0 || longest.length <= 1 || position + longest.length >= count) {
        return longest;
    }
    // The string whose follower reaches farthest; the longest one on a tie.
    size_t chosen = longest.length;
    size_t farthest = longest.length + LongestMatch(position + longest.length, count).length;
    const size_t shortest = longest.length > lookahead ? longest.length - lookahead : size_t{1};
    for (size_t length = longest.length - 1; length >= shortest; --length) {
        const size_t next = position + length;
        const uint8_t follower = symbols[next];
        const size_t runLongest = runs.Longest(follower);
        if (runLongest > 1 && RunFrom(next) > runLongest) {
            // A follower inside a run longer than the table's longest string of its symbol is
            // that string, which no such symbol follows in the table. Each shorter string
            // ending in the same run reaches one less, so none of them can be chosen.
            if (length + runLongest > farthest) {
                farthest = length + runLongest;
                chosen = length;
            }
            while (length > shortest && symbols[position + length - 1] == follower) {
                --length;
            }
            continue;
        }
        const size_t reach = length + LongestMatch(next, count).length;
        if (reach > farthest) {
            farthest = reach;
            chosen = length;
        }
    }
    return chosen == longest.length ? longest : Match{chosen, LongestMatch(position, chosen).code};
}

void LookaheadLzw::AddString(uint32_t prefix, uint8_t follower, uint32_t code) {
    // A string the table holds already keeps its code; the decoder's copy goes unused.
    if (table.Find(prefix, follower) == LzwStringTable::Missing) {
        table.Add(prefix, follower, code);
        if (prefix == runs.LongestCode(follower)) {
            runs.Extend(follower, code);
        }
    }
}

size_t LookaheadLzw::Compress(const uint8_t* input, size_t inputCount, int minimumCodeSize,
                              size_t lookahead, uint8_t* codeBytes) {
    symbols = input;
    count = inputCount;
    runStart = runEnd = 0;

    BitPacker packer(codeBytes);
    CodeNumbering codes{CodeLayout(minimumCodeSize)};
    ClearTable();
    codes.StartTable(packer);
    size_t position = 0;
    while (position < count) {
        const Match chosen = ChooseMatch(position, lookahead);
        packer.Emit(chosen.code, codes.Width());
        position += chosen.length;
        if (position == count) {
            break;
        }
        // The entry a decoder adds next: this string and the first symbol of the next one.
        uint32_t nextCode = 0;
        if (!codes.AssignCode(nextCode)) {
            codes.StartTable(packer);
            ClearTable();
            continue;
        }
        AddString(chosen.code, symbols[position], nextCode);
    }
    codes.End(packer);
    return packer.Finish();
}

}  // namespace glint
