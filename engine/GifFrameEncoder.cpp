// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/GifFrameEncoder.h"

#include <algorithm>
#include <utility>

#include "engine/ByteWords.h"
#include "engine/FrameRecord.h"
#include "engine/LzwCodeStream.h"

namespace glint {

using namespace lzw;

namespace {

// The Image Descriptor of a whole frame states the global table's size.
constexpr uint8_t GlobalTableSize = 3;
// Runs are taken in one step only once the table holds strings of this many pixels of their
// colour: shorter ones cost more to measure than the lookups they save.
constexpr uint32_t ShortestJump = 8;

// Rows sampled to tell pictures of runs from others.
constexpr int SampledRowStep = 32;

// Whether runs of one colour fill much of the picture, as in maps: whether at least a quarter
// of the 8-pixel words of a sample of rows are one colour.
bool MostlyRuns(const uint8_t* indices) {
    int uniform = 0;
    int words = 0;
    for (int y = SampledRowStep / 2; y < CanvasHeight; y += SampledRowStep) {
        const uint8_t* row = indices + y * CanvasWidth;
        for (int x = 0; x + WordBytes <= CanvasWidth; x += WordBytes) {
            uniform += LoadWord(row + x) == RepeatByte(row[x]) ? 1 : 0;
            ++words;
        }
    }
    return uniform * 4 >= words;
}

}  // namespace

GifFrameEncoder::GifFrameEncoder() : codeBytes(MaxCodeBytes) {}

void GifFrameEncoder::EncodeFrame(const FrameCanvas& picture, int delay,
                                  std::vector<uint8_t>& out) {
    const uint8_t* indices = picture.Data();
    FrameRecord frame;
    frame.delay = delay;
    frame.statedTableSize = GlobalTableSize;
    AppendFrameHeader(frame, out);
    const size_t size =
        MostlyRuns(indices) ? CompressIndices<true>(indices) : CompressIndices<false>(indices);
    AppendImageData(MinimumCodeSize, codeBytes.data(), size, out);
}

template <bool takeRuns>
size_t GifFrameEncoder::CompressIndices(const uint8_t* indices) {
    BitPacker packer(codeBytes.data());
    CodeNumbering codes(SixteenColours);
    // The loop works on local tables, moved back at the end: the packer stores bytes, which for
    // the compiler may change anything not provably local, so with the members it would load
    // the tables' fields again for every pixel instead of keeping them in registers.
    LzwStringTable strings = std::move(table);
    LzwRunStrings runStrings = std::move(runs);
    strings.Clear();
    runStrings.Clear();
    codes.StartTable(packer);
    uint32_t prefix = indices[0];
    size_t i = 1;
    while (i < CanvasPixels) {
        const uint32_t pixel = indices[i++];
        const uint32_t code = strings.Find(prefix, pixel);
        if (code != LzwStringTable::Missing) {
            prefix = code;
            continue;
        }
        packer.Emit(prefix, codes.Width());
        uint32_t nextCode = 0;
        if (!codes.AssignCode(nextCode)) {
            codes.StartTable(packer);
            strings.Clear();
            runStrings.Clear();
            prefix = pixel;
            continue;
        }
        strings.Add(prefix, pixel, nextCode);
        if (takeRuns && prefix == runStrings.LongestCode(pixel)) {
            runStrings.Extend(pixel, nextCode);
        }
        prefix = pixel;
        // The string starting here takes the run of this colour that follows as far as the
        // table's strings of it reach, in one step: what a lookup per pixel would find.
        if (takeRuns && runStrings.Longest(pixel) >= ShortestJump && i < CanvasPixels &&
            indices[i] == pixel) {
            const size_t taken =
                CountRepeats(indices + i, static_cast<uint8_t>(pixel),
                             std::min<size_t>(runStrings.Longest(pixel) - 1, CanvasPixels - i));
            i += taken;
            prefix = runStrings.Code(pixel, static_cast<uint32_t>(taken) + 1);
        }
    }
    packer.Emit(prefix, codes.Width());
    codes.End(packer);
    table = std::move(strings);
    runs = std::move(runStrings);
    return packer.FinishWithZeroCode(codes.Width());
}

}  // namespace glint
