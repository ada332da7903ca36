// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/GifFrameEncoder.h"

#include <algorithm>

#include "engine/ByteWords.h"
#include "engine/FrameRecord.h"
#include "engine/LzwCodeStream.h"

namespace glint {

using namespace lzw;

namespace {

// The Image Descriptor of a whole frame states the global table's size.
constexpr uint8_t GlobalTableSize = 3;
// A run colour no pixel has.
constexpr uint32_t NoRun = 256;

}  // namespace

GifFrameEncoder::GifFrameEncoder() : codeBytes(MaxCodeBytes) {}

void GifFrameEncoder::EncodeIndices(const uint8_t* indices, int delay, std::vector<uint8_t>& out) {
    FrameRecord frame;
    frame.delay = delay;
    frame.statedTableSize = GlobalTableSize;
    AppendFrameHeader(frame, out);
    AppendImageData(MinimumCodeSize, codeBytes.data(), CompressIndices(indices), out);
}

size_t GifFrameEncoder::CompressIndices(const uint8_t* indices) {
    BitPacker packer(codeBytes.data());
    int width = FirstCodeWidth;
    uint32_t widthLimit = 1u << FirstCodeWidth;
    uint32_t nextCode = FirstStringCode;

    table.Clear();
    runs.Clear();
    packer.Emit(ClearCode, width);
    uint32_t prefix = indices[0];
    // While `prefix` is `runLength` pixels of `runColour` alone; NoRun once it is anything else.
    uint32_t runColour = prefix;
    uint32_t runLength = 1;
    size_t i = 1;
    while (i < CanvasPixels) {
        const uint32_t pixel = indices[i];
        if (pixel == runColour && runLength < runs.Longest(pixel)) {
            // The run goes on as far as the pixels and the table's strings of it allow: the
            // same string as a lookup per pixel would find.
            const size_t taken =
                CountRepeats(indices + i, static_cast<uint8_t>(pixel),
                             std::min<size_t>(runs.Longest(pixel) - runLength, CanvasPixels - i));
            i += taken;
            runLength += static_cast<uint32_t>(taken);
            prefix = runs.Code(pixel, runLength);
            continue;
        }
        ++i;
        const uint32_t code = table.Find(prefix, pixel);
        if (code != LzwStringTable::Missing) {
            prefix = code;
            runColour = NoRun;
            continue;
        }
        packer.Emit(prefix, width);
        if (nextCode == widthLimit) {
            widthLimit <<= 1;
            if (width == MaxCodeWidth) {
                // Code 4096 would be assigned: the clear code goes out, still 12 bits wide.
                packer.Emit(ClearCode, width);
                table.Clear();
                runs.Clear();
                nextCode = FirstStringCode;
                width = FirstCodeWidth;
                widthLimit = 1u << FirstCodeWidth;
                prefix = runColour = pixel;
                runLength = 1;
                continue;
            }
            ++width;
        }
        table.Add(prefix, pixel, nextCode);
        if (pixel == runColour) {
            runs.Extend(pixel, nextCode);  // the run was as long as the table's longest
        }
        prefix = runColour = pixel;
        runLength = 1;
        ++nextCode;
    }
    packer.Emit(prefix, width);
    packer.Emit(EndCode, width);
    return packer.FinishWithZeroCode(width);
}

}  // namespace glint
