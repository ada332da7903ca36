// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/FrameCanvas.h"

// What both LZW compressors share: the GIF code values, the packing of codes into bytes, the
// numbering of codes and the data sub-blocks. For the engine's encoders only.
namespace glint::lzw {

// The special codes and first width of a stream of indices that fit `minimumCodeSize` bits.
struct CodeLayout {
    explicit constexpr CodeLayout(int bits)
        : minimumCodeSize(bits),
          clearCode(1u << bits),
          endCode(clearCode + 1),
          firstStringCode(clearCode + 2),
          firstCodeWidth(bits + 1) {}

    int minimumCodeSize;
    uint32_t clearCode;
    uint32_t endCode;
    uint32_t firstStringCode;
    int firstCodeWidth;
};

// GIF allows no minimum code size below 2, even for one or two colours.
inline constexpr int SmallestCodeSize = 2;
// Whole frames are written for all 16 colours.
inline constexpr CodeLayout SixteenColours(4);
inline constexpr int MinimumCodeSize = SixteenColours.minimumCodeSize;
inline constexpr int MaxCodeWidth = 12;
inline constexpr uint32_t TableCodes = 4096;
inline constexpr int Colours = 16;
inline constexpr size_t SubBlockSize = 255;
// Every pixel may cost one 12-bit code, plus clear and end codes and the flush bytes.
inline constexpr size_t MaxCodeBytes = CanvasPixels * 2 + 64;

// Table Based Image Data: minimum code size, then `data` in sub-blocks of at most 255 bytes
// and the block terminator.
inline void AppendImageData(int minimumCodeSize, const uint8_t* data, size_t size,
                            std::vector<uint8_t>& out) {
    out.push_back(static_cast<uint8_t>(minimumCodeSize));
    for (size_t offset = 0; offset < size; offset += SubBlockSize) {
        const size_t length = std::min(SubBlockSize, size - offset);
        out.push_back(static_cast<uint8_t>(length));
        out.insert(out.end(), data + offset, data + offset + length);
    }
    out.push_back(0x00);  // Block Terminator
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

    // Ends the stream: the bytes still pending, the last bits completed with zeros to a byte.
    // Returns the number of bytes written.
    size_t Finish() { return FinishWithZeroCode(0); }

    // Ends the stream as full frames must to stay byte-identical to the reference files: the
    // last bits are pushed out by one more code of zeros in `width` bits, and the bytes that
    // code completes are written (at least the one the last bits began, and a second when the
    // bits and the code reach 16).
    size_t FinishWithZeroCode(int width) {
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

// The numbering of codes a decoder mirrors: the code the next new string gets and the width
// codes are written in. Codes widen once the next code needs another bit; when code 4096 would
// be assigned, the table is full and starts again after a clear code.
class CodeNumbering {
public:
    explicit constexpr CodeNumbering(const CodeLayout& layout) : codes(layout) { Restart(); }

    int Width() const { return width; }

    // Writes the clear code that starts a stream or a new table, in the current width (12 bits
    // after a full table), and starts the numbering again.
    void StartTable(BitPacker& packer) {
        packer.Emit(codes.clearCode, width);
        Restart();
    }

    // Gives `code` the code of the string a decoder adds after the code just written, widening
    // the codes when that code needs another bit. False when it would be code 4096: then the
    // table is full, and the caller clears its table and calls StartTable. (An optional result
    // kept its flag in memory in the encoders' inner loops, at a cost in time.)
    [[nodiscard]] bool AssignCode(uint32_t& code) {
        if (nextCode == widthLimit) {
            if (width == MaxCodeWidth) {
                return false;
            }
            ++width;
            widthLimit <<= 1;
        }
        code = nextCode++;
        return true;
    }

    // Writes the end code.
    void End(BitPacker& packer) const { packer.Emit(codes.endCode, width); }

private:
    constexpr void Restart() {
        width = codes.firstCodeWidth;
        widthLimit = 1u << width;
        nextCode = codes.firstStringCode;
    }

    CodeLayout codes;
    int width = 0;
    uint32_t widthLimit = 0;
    uint32_t nextCode = 0;
};

}  // namespace glint::lzw
