// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/GifFrameEncoder.h"

#include "engine/FrameRecord.h"
#include "engine/LzwCodeStream.h"

namespace glint {

using namespace lzw;

namespace {

// The Image Descriptor of a whole frame states the global table's size.
constexpr uint8_t GlobalTableSize = 3;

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
    packer.Emit(ClearCode, width);
    uint32_t prefix = indices[0];
    for (int i = 1; i < CanvasPixels; ++i) {
        const uint32_t pixel = indices[i];
        const uint32_t code = table.Find(prefix, pixel);
        if (code != LzwStringTable::Missing) {
            prefix = code;
            continue;
        }
        packer.Emit(prefix, width);
        if (nextCode == widthLimit) {
            widthLimit <<= 1;
            if (width == MaxCodeWidth) {
                // Code 4096 would be assigned: the clear code goes out, still 12 bits wide.
                packer.Emit(ClearCode, width);
                table.Clear();
                nextCode = FirstStringCode;
                width = FirstCodeWidth;
                widthLimit = 1u << FirstCodeWidth;
                prefix = pixel;
                continue;
            }
            ++width;
        }
        table.Add(prefix, pixel, nextCode);
        prefix = pixel;
        ++nextCode;
    }
    packer.Emit(prefix, width);
    packer.Emit(EndCode, width);
    return packer.FinishWithZeroCode(width);
}

}  // namespace glint
