// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/LookaheadLzw.h"

#include <algorithm>

#include "engine/ByteWords.h"
#include "engine/LzwCodeStream.h"

namespace glint {

using namespace lzw;

LookaheadLzw::LookaheadLzw() : runCodes(TableCodes + 1) {}

void LookaheadLzw::ClearTable() {
    table.Clear();
    runLongest = runSymbol == NoRunSymbol ? 0 : 1;
    runCodes[1] = static_cast<uint16_t>(runSymbol);
}

LookaheadLzw::Match LookaheadLzw::LongestMatch(size_t position, size_t limit) const {
    Match match{1, symbols[position]};
    if (runLongest > 1 && static_cast<int>(match.code) == runSymbol) {
        match.length = std::min({RunFrom(position), runLongest, limit});
        match.code = runCodes[match.length];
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
    const bool before = position < runStart && runStart < runEnd;
    const size_t limit = before ? runStart : count;
    size_t end = position + CountRepeats(symbols + position, static_cast<uint8_t>(runSymbol),
                                         limit - position);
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
        if (runLongest > 1 && symbols[next] == runSymbol && RunFrom(next) > runLongest) {
            // A follower inside a run longer than the table's longest run string is that
            // string, which no run symbol follows in the table. Each shorter string ending in
            // the same run reaches one less, so none of them can be chosen.
            if (length + runLongest > farthest) {
                farthest = length + runLongest;
                chosen = length;
            }
            while (length > shortest && symbols[position + length - 1] == runSymbol) {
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
        if (follower == runSymbol && runLongest > 0 && prefix == runCodes[runLongest]) {
            runCodes[++runLongest] = static_cast<uint16_t>(code);
        }
    }
}

size_t LookaheadLzw::Compress(const uint8_t* input, size_t inputCount, int minimumCodeSize, int run,
                              size_t lookahead, uint8_t* codeBytes) {
    symbols = input;
    count = inputCount;
    runSymbol = run;
    runStart = runEnd = 0;

    const CodeLayout codes(minimumCodeSize);
    BitPacker packer(codeBytes);
    int width = codes.firstCodeWidth;
    uint32_t widthLimit = 1u << codes.firstCodeWidth;
    uint32_t nextCode = codes.firstStringCode;
    ClearTable();
    packer.Emit(codes.clearCode, width);
    size_t position = 0;
    while (position < count) {
        const Match chosen = ChooseMatch(position, lookahead);
        packer.Emit(chosen.code, width);
        position += chosen.length;
        if (position == count) {
            break;
        }
        // The entry a decoder adds next: this string and the first symbol of the next one.
        if (nextCode == widthLimit) {
            widthLimit <<= 1;
            if (width == MaxCodeWidth) {
                packer.Emit(codes.clearCode, width);
                ClearTable();
                nextCode = codes.firstStringCode;
                width = codes.firstCodeWidth;
                widthLimit = 1u << codes.firstCodeWidth;
                continue;
            }
            ++width;
        }
        AddString(chosen.code, symbols[position], nextCode);
        ++nextCode;
    }
    packer.Emit(codes.endCode, width);
    return packer.Finish();
}

}  // namespace glint
