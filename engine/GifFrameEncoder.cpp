// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/GifFrameEncoder.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Palette.h"

namespace glint {
namespace {

constexpr int MinimumCodeSize = 4;
constexpr uint32_t ClearCode = 16;
constexpr uint32_t EndCode = 17;
constexpr uint32_t FirstStringCode = 18;
constexpr int FirstCodeWidth = 5;
constexpr int MaxCodeWidth = 12;
constexpr uint32_t TableCodes = 4096;
constexpr int Colours = 16;
constexpr int GenerationShift = 12;
constexpr uint16_t MaxGeneration = 15;
constexpr size_t SubBlockSize = 255;
// Every pixel may cost one 12-bit code, plus clear and end codes and the flush bytes.
constexpr size_t MaxCodeBytes = CanvasPixels * 2 + 64;

void AppendLe16(std::vector<uint8_t>& out, int value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// Packs codes least significant bit first.
class BitPacker {
public:
    explicit BitPacker(uint8_t* out) : start(out), cursor(out) {}

    void Emit(uint32_t code, int width) {
        accumulator |= static_cast<uint64_t>(code) << pending;
        pending += width;
        if (pending >= 32) {
            const auto word = static_cast<uint32_t>(accumulator);
            cursor[0] = static_cast<uint8_t>(word);
            cursor[1] = static_cast<uint8_t>(word >> 8);
            cursor[2] = static_cast<uint8_t>(word >> 16);
            cursor[3] = static_cast<uint8_t>(word >> 24);
            cursor += 4;
            accumulator >>= 32;
            pending -= 32;
        }
    }

    // Writes the whole bytes still pending, then the last partial byte completed with zero
    // bits, and a second zero byte when the pending bits plus one more code of `width` bits
    // reach 16: the bytes a code of zeros in the current width would have completed.
    int PendingBits() const { return pending % 8; }

    size_t Finish(int width) {
        while (pending >= 8) {
            *cursor++ = static_cast<uint8_t>(accumulator);
            accumulator >>= 8;
            pending -= 8;
        }
        if (pending > 0) {
            *cursor++ = static_cast<uint8_t>(accumulator);
            if (pending + width >= 16) {
                *cursor++ = 0;
            }
        }
        return static_cast<size_t>(cursor - start);
    }

private:
    uint8_t* start;
    uint8_t* cursor;
    uint64_t accumulator = 0;
    int pending = 0;
};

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

GifFrameEncoder::GifFrameEncoder()
    : children(TableCodes * Colours, 0), rowIndices(CanvasPixels), codeBytes(MaxCodeBytes) {
    frameBytes.reserve(MaxCodeBytes + MaxCodeBytes / SubBlockSize + 64);
}

void GifFrameEncoder::ResetEncoder() {
    // Every frame starts from a cleared string table anyway (CompressIndices clears it first),
    // so only the statistics of the previous frame are left to forget.
    stats = {};
}

void GifFrameEncoder::ClearStringTable() {
    if (generation == MaxGeneration) {
        std::fill(children.begin(), children.end(), uint16_t{0});
        generation = 0;
    }
    ++generation;
}

void GifFrameEncoder::EncodeFrame(const FrameCanvas& canvas, int delay, ByteSink& out) {
    CanvasToRowIndices(canvas, rowIndices.data());
    frameBytes.clear();
    EncodeIndices(rowIndices.data(), delay, frameBytes);
    out.Write(frameBytes);
}

void GifFrameEncoder::EncodeIndices(const uint8_t* indices, int delay, std::vector<uint8_t>& out) {
    // Graphic Control Extension: disposal 0, no transparency, delay in 1/100 s.
    out.insert(out.end(), {0x21, 0xF9, 0x04, 0x00});
    AppendLe16(out, delay);
    out.insert(out.end(), {0x00, 0x00});
    // Image Descriptor: full screen; packed field 03 (size bits set, no local table).
    out.push_back(0x2C);
    AppendLe16(out, 0);
    AppendLe16(out, 0);
    AppendLe16(out, CanvasWidth);
    AppendLe16(out, CanvasHeight);
    out.push_back(0x03);
    AppendImageData(CompressIndices<false>(indices, CanvasPixels, 0), out);
}

void GifFrameEncoder::EncodeImage(const uint8_t* pixels, const ImageArea& area,
                                  const ImageControl& control, std::vector<uint8_t>& out) {
    const bool transparent = control.transparentIndex >= 0;
    // Graphic Control Extension: packed field with the disposal method and the transparent
    // colour flag, delay in 1/100 s, transparent colour index.
    out.insert(out.end(), {0x21, 0xF9, 0x04});
    out.push_back(static_cast<uint8_t>((control.disposal & 0x07) << 2 | (transparent ? 1 : 0)));
    AppendLe16(out, control.delay);
    out.push_back(static_cast<uint8_t>(transparent ? control.transparentIndex : 0));
    out.push_back(0x00);
    // Image Descriptor: the area; packed field 00 (no local table, not interlaced).
    out.push_back(0x2C);
    AppendLe16(out, area.left);
    AppendLe16(out, area.top);
    AppendLe16(out, area.width);
    AppendLe16(out, area.height);
    out.push_back(0x00);
    const size_t count = static_cast<size_t>(area.width) * static_cast<size_t>(area.height);
    const size_t dataSize =
        transparent ? CompressIndices<true>(pixels, count,
                                            static_cast<uint32_t>(control.transparentIndex))
                    : CompressIndices<false>(pixels, count, 0);
    AppendImageData(dataSize, out);
}

void GifFrameEncoder::AppendImageData(size_t dataSize, std::vector<uint8_t>& out) const {
    // Table Based Image Data: minimum code size, then sub-blocks of at most 255 bytes.
    out.push_back(MinimumCodeSize);
    for (size_t offset = 0; offset < dataSize; offset += SubBlockSize) {
        const size_t length = std::min(SubBlockSize, dataSize - offset);
        out.push_back(static_cast<uint8_t>(length));
        out.insert(out.end(), codeBytes.begin() + static_cast<std::ptrdiff_t>(offset),
                   codeBytes.begin() + static_cast<std::ptrdiff_t>(offset + length));
    }
    out.push_back(0x00);  // Block Terminator
}

// With ChoosesTransparency, a pixel marked MayBeTransparent extends the current string with the
// transparent index or with its own, whichever the table holds (the transparent one first), and
// starts a new string with the transparent index: long runs of it compress best.
template <bool ChoosesTransparency>
size_t GifFrameEncoder::CompressIndices(const uint8_t* indices, size_t count,
                                        uint32_t transparentIndex) {
    BitPacker packer(codeBytes.data());
    uint16_t* table = children.data();
    int width = FirstCodeWidth;
    uint32_t widthLimit = 1u << FirstCodeWidth;
    uint32_t nextCode = FirstStringCode;
    const auto symbol = [transparentIndex](uint8_t value) -> uint32_t {
        if constexpr (ChoosesTransparency) {
            return (value & MayBeTransparent) != 0 ? transparentIndex : value;
        } else {
            return value;
        }
    };

    stats = {};
    ClearStringTable();
    uint32_t tag = static_cast<uint32_t>(generation) << GenerationShift;
    packer.Emit(ClearCode, width);
    uint32_t prefix = symbol(indices[0]);
    for (size_t i = 1; i < count; ++i) {
        const uint8_t value = indices[i];
        const uint32_t pixel = symbol(value);
        uint16_t& child = table[pixel * TableCodes + prefix];
        if ((child & ~0xFFFu) == tag) {
            prefix = child & 0xFFFu;
            continue;
        }
        if constexpr (ChoosesTransparency) {
            if ((value & MayBeTransparent) != 0) {
                const uint16_t own = table[(value & 0x0Fu) * TableCodes + prefix];
                if ((own & ~0xFFFu) == tag) {
                    prefix = own & 0xFFFu;
                    continue;
                }
            }
        }
        packer.Emit(prefix, width);
        prefix = pixel;
        if (nextCode == widthLimit) {
            widthLimit <<= 1;
            if (width == MaxCodeWidth) {
                // Code 4096 would be assigned: the clear code goes out, still 12 bits wide.
                packer.Emit(ClearCode, width);
                ++stats.tableClears;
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
    stats.endCodeWidth = width;
    stats.endPendingBits = packer.PendingBits();
    return packer.Finish(width);
}

}  // namespace glint
