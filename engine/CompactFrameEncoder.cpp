// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CompactFrameEncoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/ByteWords.h"
#include "engine/LzwCodeStream.h"
#include "engine/Palette.h"

namespace glint {

using namespace lzw;

namespace {

constexpr int Opaque = NoTransparentIndex;
// Shorter strings tried before the longest match. A compact file must be no larger than the
// full file after gifsicle -O3, and a compact export must take at most a third of the full
// export's time; bench/run-compact-bench checks both.
constexpr size_t Lookahead = 32;
// Rectangles up to this many pixels are also tried without transparency, which can make them
// smaller; larger ones hardly ever gain from it and trying would cost a second compression.
constexpr size_t SmallArea = 4096;

size_t PixelsOf(const FrameRecord& area) {
    return static_cast<size_t>(area.width) * static_cast<size_t>(area.height);
}

// A frame of the compact export, left in place for the next to draw over.
FrameRecord LeftInPlace(int delay) {
    FrameRecord frame;
    frame.delay = delay;
    frame.disposal = FrameDisposal::LeaveInPlace;
    return frame;
}

bool RowsDiffer(const uint8_t* a, const uint8_t* b, int y) {
    return std::memcmp(a + y * CanvasWidth, b + y * CanvasWidth, CanvasWidth) != 0;
}

// The smallest rectangle that holds every pixel in which the two pictures differ.
CanvasRect ChangedArea(const uint8_t* previous, const uint8_t* current) {
    CanvasRect area;
    int top = 0;
    while (top < CanvasHeight && !RowsDiffer(previous, current, top)) {
        ++top;
    }
    if (top == CanvasHeight) {
        return area;
    }
    int bottom = CanvasHeight - 1;
    while (!RowsDiffer(previous, current, bottom)) {
        --bottom;
    }
    area.top = top;
    area.bottom = bottom;
    for (int y = top; y <= bottom; ++y) {
        const uint8_t* a = previous + y * CanvasWidth;
        const uint8_t* b = current + y * CanvasWidth;
        // Only the columns outside the rectangle found so far can widen it.
        int x = 0;
        while (x < area.left && a[x] == b[x]) {
            ++x;
        }
        if (x == CanvasWidth) {
            continue;  // an unchanged row between changed ones
        }
        area.left = x < area.left ? x : area.left;
        x = CanvasWidth - 1;
        while (x > area.right && a[x] == b[x]) {
            --x;
        }
        area.right = x > area.right ? x : area.right;
    }
    return area;
}

// Bit i is set when some pixel of `area` differs between the pictures and takes the colour of
// file index i.
uint32_t DrawnColours(const uint8_t* previous, const uint8_t* current, const FrameRecord& area,
                      const ColourOrder& fileIndex) {
    uint32_t drawn = 0;
    for (int y = area.top; y < area.top + area.height; ++y) {
        const uint8_t* before = previous + y * CanvasWidth + area.left;
        const uint8_t* after = current + y * CanvasWidth + area.left;
        int x = 0;
        for (; x + WordBytes <= area.width; x += WordBytes) {
            if (LoadWord(before + x) == LoadWord(after + x)) {
                continue;
            }
            for (int i = x; i < x + WordBytes; ++i) {
                drawn |= static_cast<uint32_t>(after[i] != before[i]) << fileIndex[after[i]];
            }
        }
        for (; x < area.width; ++x) {
            drawn |= static_cast<uint32_t>(after[x] != before[x]) << fileIndex[after[x]];
        }
    }
    return drawn;
}

// The rectangle of the picture in row order, in file indices; returns bit i set for each file
// index i it holds.
uint32_t CopyArea(const uint8_t* rows, const FrameRecord& area, const ColourOrder& fileIndex,
                  uint8_t* out) {
    uint32_t held = 0;
    for (int y = area.top; y < area.top + area.height; ++y) {
        const uint8_t* after = rows + y * CanvasWidth + area.left;
        for (int x = 0; x < area.width; ++x) {
            out[x] = fileIndex[after[x]];
            held |= 1u << out[x];
        }
        out += area.width;
    }
    return held;
}

// Each byte of `word` that is not zero as 0xFF, each zero byte as 0.
uint64_t NonZeroBytes(uint64_t word) {
    static_assert(std::endian::native == std::endian::little, "byte i of a word is bits 8i");
    constexpr uint64_t LowBits = 0x7F7F7F7F7F7F7F7F;
    const uint64_t highBits = (((word & LowBits) + LowBits) | word) & ~LowBits;
    return (highBits >> 7) * 0xFF;
}

// The rectangle in row order, its changed pixels in file indices and its unchanged ones
// `hidden` (the transparent index).
void HideUnchanged(const uint8_t* previous, const uint8_t* current, const FrameRecord& area,
                   const ColourOrder& fileIndex, uint8_t hidden, uint8_t* out) {
    const uint64_t hiddenWord = RepeatByte(hidden);
    for (int y = area.top; y < area.top + area.height; ++y) {
        const uint8_t* before = previous + y * CanvasWidth + area.left;
        const uint8_t* after = current + y * CanvasWidth + area.left;
        int x = 0;
        for (; x + WordBytes <= area.width; x += WordBytes) {
            const uint64_t now = LoadWord(after + x);
            const uint64_t changed = NonZeroBytes(now ^ LoadWord(before + x));
            uint64_t word = hiddenWord;
            if (changed != 0) {
                uint64_t inFile = 0;
                for (int i = 0; i < WordBytes; ++i) {
                    inFile |= uint64_t{fileIndex[after[x + i]]} << (i * 8);
                }
                word = (inFile & changed) | (hiddenWord & ~changed);
            }
            std::memcpy(out + x, &word, sizeof word);
        }
        for (; x < area.width; ++x) {
            out[x] = after[x] == before[x] ? hidden : fileIndex[after[x]];
        }
        out += area.width;
    }
}

// The minimum code size for the indices of `held` (bit i for index i): enough bits for the
// largest.
int CodeSizeFor(uint32_t held) {
    const auto largest = static_cast<uint32_t>(std::bit_width(held)) - 1;
    return std::max(SmallestCodeSize, static_cast<int>(std::bit_width(largest)));
}

}  // namespace

CompactFrameEncoder::CompactFrameEncoder(const ColourOrder& order)
    : fileIndex(order),
      areaPixels(CanvasPixels),
      codeBytes(MaxCodeBytes),
      otherCodeBytes(MaxCodeBytes) {}

void CompactFrameEncoder::EncodeFirstFrame(const FrameCanvas& picture, int delay,
                                           std::vector<uint8_t>& out) {
    AppendFrameHeader(LeftInPlace(delay), out);
    const int bits =
        CodeSizeFor(CopyArea(picture.Data(), FrameRecord{}, fileIndex, areaPixels.data()));
    // Greedy: on the sample maps the lookahead made whole pictures larger, at many times the time.
    const size_t size = lzw.Compress(areaPixels.data(), CanvasPixels, bits, 0, codeBytes.data());
    AppendImageData(bits, codeBytes.data(), size, out);
}

bool CompactFrameEncoder::EncodeChange(const FrameCanvas& previous, const FrameCanvas& picture,
                                       int delay, std::vector<uint8_t>& out) {
    return EncodeChange(previous, picture, ChangedArea(previous.Data(), picture.Data()), delay,
                        out);
}

bool CompactFrameEncoder::EncodeChange(const FrameCanvas& previous, const FrameCanvas& picture,
                                       const CanvasRect& changed, int delay,
                                       std::vector<uint8_t>& out) {
    const uint8_t* previousRows = previous.Data();
    const uint8_t* rows = picture.Data();
    if (changed.Empty()) {
        return false;
    }
    FrameRecord area = LeftInPlace(delay);
    area.left = changed.left;
    area.top = changed.top;
    area.width = changed.right - changed.left + 1;
    area.height = changed.bottom - changed.top + 1;
    // The transparent index is the first that no changed pixel takes; unchanged pixels get it.
    const uint32_t drawn = DrawnColours(previousRows, rows, area, fileIndex);
    int transparentIndex = std::countr_one(drawn);
    int bits = MinimumCodeSize;
    if (transparentIndex == PaletteEntries) {
        transparentIndex = Opaque;  // every colour is drawn somewhere
        CopyArea(rows, area, fileIndex, areaPixels.data());
    } else {
        bits = CodeSizeFor(drawn | 1u << transparentIndex);
        HideUnchanged(previousRows, rows, area, fileIndex, static_cast<uint8_t>(transparentIndex),
                      areaPixels.data());
    }
    size_t size =
        lzw.Compress(areaPixels.data(), PixelsOf(area), bits, Lookahead, codeBytes.data());
    if (transparentIndex != Opaque && PixelsOf(area) <= SmallArea) {
        // A small rectangle may compress better as it is, without the transparent index.
        const int opaqueBits = CodeSizeFor(CopyArea(rows, area, fileIndex, areaPixels.data()));
        const size_t opaqueSize = lzw.Compress(areaPixels.data(), PixelsOf(area), opaqueBits,
                                               Lookahead, otherCodeBytes.data());
        if (opaqueSize < size) {
            transparentIndex = Opaque;
            bits = opaqueBits;
            size = opaqueSize;
            codeBytes.swap(otherCodeBytes);
        }
    }
    area.transparentIndex = transparentIndex;
    AppendFrameHeader(area, out);
    AppendImageData(bits, codeBytes.data(), size, out);
    return true;
}

void AppendUnchangedFrame(int delay, std::vector<uint8_t>& out) {
    FrameRecord frame = LeftInPlace(delay);
    frame.width = 1;
    frame.height = 1;
    frame.transparentIndex = 0;
    AppendFrameHeader(frame, out);
    // Table Based Image Data: clear, index 0, end.
    uint8_t codes[4];
    BitPacker packer(codes);
    CodeNumbering numbering(SixteenColours);
    numbering.StartTable(packer);
    packer.Emit(0, numbering.Width());
    numbering.End(packer);
    AppendImageData(MinimumCodeSize, codes, packer.Finish(), out);
}

}  // namespace glint
