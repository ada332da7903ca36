// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/GifFrameEncoder.h"

#include <algorithm>
#include <cstring>

#include "engine/LzwCodeStream.h"
#include "io/LittleEndian.h"

namespace glint {

using namespace lzw;

namespace {

constexpr int GenerationShift = 12;
constexpr uint16_t MaxGeneration = 15;

}  // namespace

GifFrameEncoder::GifFrameEncoder() : children(TableCodes * Colours, 0), codeBytes(MaxCodeBytes) {}

void GifFrameEncoder::ClearStringTable() {
    if (generation == MaxGeneration) {
        std::fill(children.begin(), children.end(), uint16_t{0});
        generation = 0;
    }
    ++generation;
}

void GifFrameEncoder::EncodeIndices(const uint8_t* indices, int delay, std::vector<uint8_t>& out) {
    // Graphic Control Extension: disposal 0, no transparency, delay in 1/100 s.
    out.insert(out.end(), {0x21, 0xF9, 0x04, 0x00});
    AppendLittleEndian(out, delay, 2);
    out.insert(out.end(), {0x00, 0x00});
    // Image Descriptor: full screen; packed field 03 (size bits set, no local table).
    out.push_back(0x2C);
    AppendLittleEndian(out, 0, 2);
    AppendLittleEndian(out, 0, 2);
    AppendLittleEndian(out, CanvasWidth, 2);
    AppendLittleEndian(out, CanvasHeight, 2);
    out.push_back(0x03);
    AppendImageData(codeBytes.data(), CompressIndices(indices), out);
}

size_t GifFrameEncoder::CompressIndices(const uint8_t* indices) {
    BitPacker packer(codeBytes.data());
    uint16_t* table = children.data();
    int width = FirstCodeWidth;
    uint32_t widthLimit = 1u << FirstCodeWidth;
    uint32_t nextCode = FirstStringCode;

    ClearStringTable();
    uint32_t tag = static_cast<uint32_t>(generation) << GenerationShift;
    packer.Emit(ClearCode, width);
    uint32_t prefix = indices[0];
    for (int i = 1; i < CanvasPixels; ++i) {
        const uint32_t pixel = indices[i];
        uint16_t& child = table[pixel * TableCodes + prefix];
        if ((child & ~0xFFFu) == tag) {
            prefix = child & 0xFFFu;
            continue;
        }
        packer.Emit(prefix, width);
        prefix = pixel;
        if (nextCode == widthLimit) {
            widthLimit <<= 1;
            if (width == MaxCodeWidth) {
                // Code 4096 would be assigned: the clear code goes out, still 12 bits wide.
                packer.Emit(ClearCode, width);
                ClearStringTable();
                tag = static_cast<uint32_t>(generation) << GenerationShift;
                nextCode = FirstStringCode;
                width = FirstCodeWidth;
                widthLimit = 1u << FirstCodeWidth;
                continue;
            }
            ++width;
        }
        child = static_cast<uint16_t>(tag | nextCode);
        ++nextCode;
    }
    packer.Emit(prefix, width);
    packer.Emit(EndCode, width);
    return packer.Finish(width, true);
}

}  // namespace glint
