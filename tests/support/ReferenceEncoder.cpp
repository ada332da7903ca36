// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ReferenceEncoder.h"

namespace glint::test {
namespace {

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
        const int h = ((prefixCode * 256) ^ currentPixel) % HashSize;
        probe = h;
        const int d = h == 0 ? 1 : HashSize - h;
        if (codeTable[probe] == -1)
            return false;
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
        if (bytesLeft <= 0) {
            bytesLeft = 255;
            lengthBytePosition = out.size();
            out.push_back(0xFF);
        }
        out.push_back(static_cast<uint8_t>(byte));
    }
    void EmitCode(int code) {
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
    const int value = canvas.At(x, y);
    return value > 15 ? 14 : value;
}

}  // namespace

std::vector<uint8_t> ReferenceEncodeFrame(const FrameCanvas& canvas, int delay,
                                          ReferenceStats* stats) {
    Reference e;
    ReferenceStats counted;
    e.out = {0x21,
             0xF9,
             0x04,
             0x00,
             static_cast<uint8_t>(delay & 0xFF),
             static_cast<uint8_t>((delay >> 8) & 0xFF),
             0x00,
             0x00,
             0x2C,
             0,
             0,
             0,
             0,
             0x80,
             0x02,
             0xE0,
             0x01,
             0x03,
             0x04};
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
            if (next == limit) {
                limit *= 2;
                if (e.width == 12) {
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
    e.EmitCode(e.prefixCode);
    e.EmitCode(17);
    counted.endCodeWidth = e.width;
    counted.endPendingBits = e.pending;
    if (stats != nullptr) {
        *stats = counted;
    }
    if (e.pending > 0) {
        if (e.pending + e.width < 8) {
            e.EmitByte(e.accumulator & 0xFF);
        } else {
            e.EmitCode(0);
        }
    }
    e.out[e.lengthBytePosition] = static_cast<uint8_t>(256 - e.bytesLeft);
    e.out.push_back(0x00);
    return e.out;
}

}  // namespace glint::test
