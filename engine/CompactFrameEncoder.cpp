// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CompactFrameEncoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "engine/LzwCodeStream.h"
#include "engine/Palette.h"
#include "io/LittleEndian.h"

namespace glint {

using namespace lzw;

namespace {

// Disposal method 1: the frame stays in place and the next one draws over it.
constexpr int LeaveInPlace = 1;
constexpr int Opaque = LookaheadLzw::NoRunSymbol;
constexpr size_t DelayOffset = 4;  // of the delay in the Graphic Control Extension
// Shorter strings tried before the longest match. Over a day of one frame per minute, 64 saves
// 2.3 % against the greedy parse; 128 saves another 0.2 % at half as much time again.
constexpr size_t Lookahead = 64;
// Rectangles up to this many pixels are also tried without transparency: in a day of one frame
// per minute that won only for small ones, and trying large ones costs time for nothing.
constexpr size_t SmallArea = 4096;

struct ImageArea {
    int left = 0;
    int top = 0;
    int width = CanvasWidth;
    int height = CanvasHeight;

    size_t Pixels() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
};

bool RowsDiffer(const uint8_t* a, const uint8_t* b, int y) {
    return std::memcmp(a + y * CanvasWidth, b + y * CanvasWidth, CanvasWidth) != 0;
}

// The smallest rectangle that holds every pixel in which the two pictures differ.
std::optional<ImageArea> ChangedArea(const uint8_t* previous, const uint8_t* current) {
    int top = 0;
    while (top < CanvasHeight && !RowsDiffer(previous, current, top)) {
        ++top;
    }
    if (top == CanvasHeight) {
        return std::nullopt;
    }
    int bottom = CanvasHeight - 1;
    while (!RowsDiffer(previous, current, bottom)) {
        --bottom;
    }
    int left = CanvasWidth;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const uint8_t* a = previous + y * CanvasWidth;
        const uint8_t* b = current + y * CanvasWidth;
        // Only the columns outside the rectangle found so far can widen it.
        int x = 0;
        while (x < left && a[x] == b[x]) {
            ++x;
        }
        if (x == CanvasWidth) {
            continue;  // an unchanged row between changed ones
        }
        left = x < left ? x : left;
        x = CanvasWidth - 1;
        while (x > right && a[x] == b[x]) {
            --x;
        }
        right = x > right ? x : right;
    }
    return ImageArea{left, top, right - left + 1, bottom - top + 1};
}

// Graphic Control Extension (leave in place, the delay, the transparent index if any) and
// Image Descriptor (the area, no local colour table).
void AppendImageHeader(const ImageArea& area, int delay, int transparentIndex,
                       std::vector<uint8_t>& out) {
    const bool transparent = transparentIndex != Opaque;
    out.insert(out.end(), {0x21, 0xF9, 0x04});
    out.push_back(static_cast<uint8_t>(LeaveInPlace << 2 | (transparent ? 1 : 0)));
    AppendLittleEndian(out, delay, 2);
    out.push_back(static_cast<uint8_t>(transparent ? transparentIndex : 0));
    out.push_back(0x00);
    out.push_back(0x2C);
    AppendLittleEndian(out, area.left, 2);
    AppendLittleEndian(out, area.top, 2);
    AppendLittleEndian(out, area.width, 2);
    AppendLittleEndian(out, area.height, 2);
    out.push_back(0x00);
}

}  // namespace

CompactFrameEncoder::CompactFrameEncoder()
    : areaPixels(CanvasPixels), codeBytes(MaxCodeBytes), otherCodeBytes(MaxCodeBytes) {}

void CompactFrameEncoder::EncodeFirstFrame(const uint8_t* rows, int delay,
                                           std::vector<uint8_t>& out) {
    const ImageArea screen;
    AppendImageHeader(screen, delay, Opaque, out);
    // A whole picture of map detail may come out smaller without the lookahead.
    const size_t parsed = lzw.Compress(rows, screen.Pixels(), Opaque, Lookahead, codeBytes.data());
    const size_t greedy = lzw.Compress(rows, screen.Pixels(), Opaque, 0, otherCodeBytes.data());
    if (greedy < parsed) {
        AppendImageData(otherCodeBytes.data(), greedy, out);
    } else {
        AppendImageData(codeBytes.data(), parsed, out);
    }
}

bool CompactFrameEncoder::EncodeChange(const uint8_t* previousRows, const uint8_t* rows, int delay,
                                       std::vector<uint8_t>& out) {
    const std::optional<ImageArea> found = ChangedArea(previousRows, rows);
    if (!found) {
        return false;
    }
    const ImageArea area = *found;
    // The transparent index is one that no changed pixel takes; unchanged pixels get it.
    std::array<bool, PaletteEntries> drawn{};
    for (int y = area.top; y < area.top + area.height; ++y) {
        const uint8_t* before = previousRows + y * CanvasWidth + area.left;
        const uint8_t* after = rows + y * CanvasWidth + area.left;
        for (int x = 0; x < area.width; ++x) {
            if (after[x] != before[x]) {
                drawn[after[x]] = true;
            }
        }
    }
    int transparentIndex = 0;
    while (transparentIndex < PaletteEntries && drawn[static_cast<size_t>(transparentIndex)]) {
        ++transparentIndex;
    }
    if (transparentIndex == PaletteEntries) {
        transparentIndex = Opaque;  // every colour is drawn somewhere
    }
    const auto shown = static_cast<uint8_t>(transparentIndex);
    uint8_t* pixel = areaPixels.data();
    for (int y = area.top; y < area.top + area.height; ++y) {
        const uint8_t* before = previousRows + y * CanvasWidth + area.left;
        const uint8_t* after = rows + y * CanvasWidth + area.left;
        for (int x = 0; x < area.width; ++x) {
            *pixel++ = transparentIndex != Opaque && after[x] == before[x] ? shown : after[x];
        }
    }
    size_t size = lzw.Compress(areaPixels.data(), area.Pixels(), transparentIndex, Lookahead,
                               codeBytes.data());
    if (transparentIndex != Opaque && area.Pixels() <= SmallArea) {
        // A small rectangle may compress better as it is, without the transparent index.
        uint8_t* opaquePixel = areaPixels.data();
        for (int y = area.top; y < area.top + area.height; ++y) {
            const uint8_t* after = rows + y * CanvasWidth + area.left;
            opaquePixel = std::copy(after, after + area.width, opaquePixel);
        }
        const size_t opaqueSize = lzw.Compress(areaPixels.data(), area.Pixels(), Opaque, Lookahead,
                                               otherCodeBytes.data());
        if (opaqueSize < size) {
            transparentIndex = Opaque;
            size = opaqueSize;
            codeBytes.swap(otherCodeBytes);
        }
    }
    AppendImageHeader(area, delay, transparentIndex, out);
    AppendImageData(codeBytes.data(), size, out);
    return true;
}

void AppendUnchangedFrame(int delay, std::vector<uint8_t>& out) {
    const size_t start = out.size();
    out.insert(out.end(), {
                              // Graphic Control Extension: leave in place, transparent index 0.
                              0x21,
                              0xF9,
                              0x04,
                              0x05,
                              0x00,  // the delay, set below
                              0x00,
                              0x00,
                              0x00,
                              // Image Descriptor: one pixel at the top left corner.
                              0x2C,
                              0x00,
                              0x00,
                              0x00,
                              0x00,
                              0x01,
                              0x00,
                              0x01,
                              0x00,
                              0x00,
                              // Table Based Image Data: clear, index 0, end (5-bit codes).
                              0x04,
                              0x02,
                              0x10,
                              0x44,
                              0x00,
                          });
    StoreLittleEndian(&out[start + DelayOffset], static_cast<uint32_t>(delay), 2);
}

void SetFrameDelay(std::vector<uint8_t>& frame, int delay) {
    StoreLittleEndian(&frame[DelayOffset], static_cast<uint32_t>(delay), 2);
}

}  // namespace glint
