// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ReferenceEncoder.h"

namespace glint::test {
namespace {

// Compresses a canvas into one GIF frame with LZW codes of 5 to 12 bits. ReferenceEncodeFrame
// grows the current string while Find knows it, then writes its code, enters the longer string and
// restarts from the pixel that did not fit. EmitCode packs codes into bytes and EmitByte groups
// those into sub-blocks. Find leaves its slot in probe, which the caller must use before the next
// search.
struct Reference {
    std::vector<uint8_t> out;
    size_t lengthBytePosition = 0;
    static constexpr int HashSize = 7177;
    int accumulator = 0;
    int pending = 0;
    int bytesLeft = 0;
    int shift[8] = {1, 2, 4, 8, 16, 32, 64, 128};
    int probe = 0;
    int width = 0;
    int prefixCode = 0;
    int currentPixel = 0;
    std::vector<int> prefixTable = std::vector<int>(HashSize);
    std::vector<int> suffixTable = std::vector<int>(HashSize);
    std::vector<int> codeTable = std::vector<int>(HashSize);

    void Clear() {
        std::fill(prefixTable.begin(), prefixTable.end(), -1);
        std::fill(suffixTable.begin(), suffixTable.end(), -1);
        std::fill(codeTable.begin(), codeTable.end(), -1);
    }
    bool Find() {
        // Prefix 18 with pixel 3 hashes to 4608 ^ 3 = 4611 and steps back by 7177 - 4611 = 2566,
        // to 2045 next. Slot 0 needs a step of 1, since 7177 would return to the same slot.
        const int h = ((prefixCode * 256) ^ currentPixel) % HashSize;
        probe = h;
        const int d = h == 0 ? 1 : HashSize - h;
        if (codeTable[probe] == -1)
            return false;
        // This ends because at most 4079 strings are entered before a clear, which leaves free
        // slots, and 7177 is prime, so any step reaches every slot.
        for (;;) {
            if (prefixTable[probe] == prefixCode && suffixTable[probe] == currentPixel)
                return true;
            probe -= d;
            if (probe < 0)
                probe += HashSize;
            if (codeTable[probe] == -1)
                return false;
        }
    }
    void EmitByte(int byte) {
        --bytesLeft;
        // bytesLeft starts at 0, so the first byte opens a sub-block. The 0xFF written ahead is
        // right for a full one; Finish corrects the last.
        if (bytesLeft <= 0) {
            bytesLeft = 255;
            lengthBytePosition = out.size();
            out.push_back(0xFF);
        }
        out.push_back(static_cast<uint8_t>(byte));
    }
    // The last string, the end code, the bits still pending, and the length of the last
    // sub-block, then the block terminator.
    void Finish(ReferenceStats& counted) {
        EmitCode(prefixCode);
        EmitCode(17);
        counted.endCodeWidth = width;
        counted.endPendingBits = pending;
        if (pending > 0) {
            // A zero code pads the last byte only if it completes one: with 2 bits pending and
            // width 5 it would not, so the byte is written directly.
            if (pending + width < 8) {
                EmitByte(accumulator & 0xFF);
            } else {
                EmitCode(0);
            }
        }
        out[lengthBytePosition] = static_cast<uint8_t>(256 - bytesLeft);
        out.push_back(0x00);
    }
    void EmitCode(int code) {
        // Low bits come first: at width 5, code 16 then code 3 make 16 + 3 * 32 = 112, so byte
        // 0x70 goes out and 2 bits stay pending.
        accumulator += code * shift[pending];
        pending += width;
        while (pending > 7) {
            EmitByte(accumulator & 0xFF);
            accumulator /= 256;
            pending -= 8;
        }
    }
};

int Pixel(const FrameCanvas& canvas, int x, int y) {
    return canvas.At(x, y);
}

// Everything of a frame before its image data.
std::vector<uint8_t> FrameHead(int delay) {
    const auto delayLow = static_cast<uint8_t>(delay & 0xFF);
    const auto delayHigh = static_cast<uint8_t>((delay >> 8) & 0xFF);
    // clang-format off
    return {
        0x21, 0xF9, 0x04,     // Graphic Control Extension: introducer, label, block size
        0x00,                 // Packed Field: no disposal method, no transparency
        delayLow, delayHigh,  // Delay Time
        0x00,                 // Transparent Color Index
        0x00,                 // Block Terminator
        0x2C,                 // Image Descriptor: separator
        0, 0, 0, 0,           // left and top: 0, 0
        0x80, 0x02,           // width 640
        0xE0, 0x01,           // height 480
        0x03,                 // Packed Field: no local colour table
        0x04,                 // LZW Minimum Code Size
    };
    // clang-format on
}

}  // namespace

std::vector<uint8_t> ReferenceEncodeFrame(const FrameCanvas& canvas, int delay,
                                          ReferenceStats* stats) {
    Reference e;
    ReferenceStats counted;
    e.out = FrameHead(delay);
    e.width = 5;
    int limit = 32;
    int next = 18;
    e.Clear();
    e.EmitCode(16);
    e.prefixCode = Pixel(canvas, 0, 0);
    for (int y = 0; y < CanvasHeight; ++y) {
        for (int x = (y == 0 ? 1 : 0); x < CanvasWidth; ++x) {
            e.currentPixel = Pixel(canvas, x, y);
            if (e.Find()) {
                e.prefixCode = e.codeTable[e.probe];
                continue;
            }
            e.EmitCode(e.prefixCode);
            e.prefixTable[e.probe] = e.prefixCode;
            e.suffixTable[e.probe] = e.currentPixel;
            e.codeTable[e.probe] = next;
            e.prefixCode = e.currentPixel;
            // Code 32 is the first that needs 6 bits, so entering it widens the codes that follow.
            if (next == limit) {
                limit *= 2;
                if (e.width == 12) {
                    // The clear code still goes out at 12 bits, before the width drops to 5. The
                    // continue keeps next at 18, the first code after clear (16) and end (17).
                    e.EmitCode(16);
                    ++counted.tableClears;
                    e.Clear();
                    next = 18;
                    e.width = 5;
                    limit = 32;
                    continue;
                }
                ++e.width;
            }
            ++next;
        }
    }
    e.Finish(counted);
    if (stats != nullptr) {
        *stats = counted;
    }
    return e.out;
}

}  // namespace glint::test
