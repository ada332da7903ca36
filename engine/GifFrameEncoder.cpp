// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/GifFrameEncoder.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/LzwCodeStream.h"
#include "engine/Palette.h"
#include "io/LittleEndian.h"

namespace glint {

using namespace lzw;

namespace {

constexpr int GenerationShift = 12;
constexpr uint16_t MaxGeneration = 15;

}  // namespace

#if defined(__SSE2__)
void CanvasToRowIndices(const FrameCanvas& canvas, uint8_t* indices) {
    // 8 x 8 blocks: eight column loads, a 16-bit transpose, packing to bytes, and the strike
    // marks (values above 15) replaced by 14 in the packed bytes.
    const int16_t* columns = canvas.Data();
    const __m128i fifteen = _mm_set1_epi8(ClockColour);
    const __m128i strike = _mm_set1_epi8(StrikeColour);
    for (int x0 = 0; x0 < CanvasWidth; x0 += 8) {
        for (int y0 = 0; y0 < CanvasHeight; y0 += 8) {
            __m128i r[8];
            for (int k = 0; k < 8; ++k) {
                r[k] = _mm_loadu_si128(
                    reinterpret_cast<const __m128i*>(columns + (x0 + k) * CanvasHeight + y0));
            }
            const __m128i t0 = _mm_unpacklo_epi16(r[0], r[1]);
            const __m128i t1 = _mm_unpackhi_epi16(r[0], r[1]);
            const __m128i t2 = _mm_unpacklo_epi16(r[2], r[3]);
            const __m128i t3 = _mm_unpackhi_epi16(r[2], r[3]);
            const __m128i t4 = _mm_unpacklo_epi16(r[4], r[5]);
            const __m128i t5 = _mm_unpackhi_epi16(r[4], r[5]);
            const __m128i t6 = _mm_unpacklo_epi16(r[6], r[7]);
            const __m128i t7 = _mm_unpackhi_epi16(r[6], r[7]);
            const __m128i u0 = _mm_unpacklo_epi32(t0, t2);
            const __m128i u1 = _mm_unpackhi_epi32(t0, t2);
            const __m128i u2 = _mm_unpacklo_epi32(t1, t3);
            const __m128i u3 = _mm_unpackhi_epi32(t1, t3);
            const __m128i u4 = _mm_unpacklo_epi32(t4, t6);
            const __m128i u5 = _mm_unpackhi_epi32(t4, t6);
            const __m128i u6 = _mm_unpacklo_epi32(t5, t7);
            const __m128i u7 = _mm_unpackhi_epi32(t5, t7);
            const __m128i rows[4] = {
                _mm_packus_epi16(_mm_unpacklo_epi64(u0, u4), _mm_unpackhi_epi64(u0, u4)),
                _mm_packus_epi16(_mm_unpacklo_epi64(u1, u5), _mm_unpackhi_epi64(u1, u5)),
                _mm_packus_epi16(_mm_unpacklo_epi64(u2, u6), _mm_unpackhi_epi64(u2, u6)),
                _mm_packus_epi16(_mm_unpacklo_epi64(u3, u7), _mm_unpackhi_epi64(u3, u7)),
            };
            for (int pair = 0; pair < 4; ++pair) {
                const __m128i marked = _mm_cmpgt_epi8(rows[pair], fifteen);
                const __m128i value = _mm_or_si128(_mm_and_si128(marked, strike),
                                                   _mm_andnot_si128(marked, rows[pair]));
                uint8_t* row = indices + (y0 + 2 * pair) * CanvasWidth + x0;
                _mm_storel_epi64(reinterpret_cast<__m128i*>(row), value);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(row + CanvasWidth),
                                 _mm_srli_si128(value, 8));
            }
        }
    }
}
#else
void CanvasToRowIndices(const FrameCanvas& canvas, uint8_t* indices) {
    // Transposes in tiles so that both the column reads and the row writes stay in cache.
    constexpr int Tile = 16;
    const int16_t* columns = canvas.Data();
    for (int x0 = 0; x0 < CanvasWidth; x0 += Tile) {
        for (int y0 = 0; y0 < CanvasHeight; y0 += Tile) {
            for (int x = x0; x < x0 + Tile; ++x) {
                const int16_t* column = columns + x * CanvasHeight;
                for (int y = y0; y < y0 + Tile; ++y) {
                    const int16_t value = column[y];
                    indices[y * CanvasWidth + x] =
                        static_cast<uint8_t>(value > ClockColour ? StrikeColour : value);
                }
            }
        }
    }
}
#endif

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
