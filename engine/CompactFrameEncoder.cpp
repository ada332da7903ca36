// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CompactFrameEncoder.h"

#include <array>
#include <cstring>
#include <optional>

#include "engine/Palette.h"

namespace glint {
namespace {

// Disposal method 1: the frame stays in place and the next one draws over it.
constexpr int LeaveInPlace = 1;
constexpr int NoFreeIndex = -1;
constexpr size_t DelayOffset = 4;  // of the delay in the Graphic Control Extension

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

}  // namespace

CompactFrameEncoder::CompactFrameEncoder() : areaPixels(CanvasPixels) {}

void CompactFrameEncoder::EncodeFirstFrame(const uint8_t* rows, int delay,
                                           std::vector<uint8_t>& out) {
    encoder.ResetEncoder();
    encoder.EncodeImage(rows, ImageArea{}, ImageControl{delay, LeaveInPlace, -1}, out);
}

bool CompactFrameEncoder::EncodeChange(const uint8_t* previousRows, const uint8_t* rows,
                                       int delay, std::vector<uint8_t>& out) {
    const std::optional<ImageArea> found = ChangedArea(previousRows, rows);
    if (!found) {
        return false;
    }
    const ImageArea area = *found;
    // Unchanged pixels may show through; the colours drawn anew cannot be the transparent one.
    std::array<bool, PaletteEntries> drawn{};
    uint8_t* pixel = areaPixels.data();
    for (int y = area.top; y < area.top + area.height; ++y) {
        const uint8_t* before = previousRows + y * CanvasWidth + area.left;
        const uint8_t* after = rows + y * CanvasWidth + area.left;
        for (int x = 0; x < area.width; ++x) {
            const uint8_t value = after[x];
            if (value == before[x]) {
                *pixel++ = value | MayBeTransparent;
            } else {
                drawn[value] = true;
                *pixel++ = value;
            }
        }
    }
    int transparentIndex = NoFreeIndex;
    for (int index = 0; index < PaletteEntries && transparentIndex == NoFreeIndex; ++index) {
        if (!drawn[static_cast<size_t>(index)]) {
            transparentIndex = index;
        }
    }
    const size_t count = static_cast<size_t>(area.width) * static_cast<size_t>(area.height);
    if (transparentIndex == NoFreeIndex) {
        // Every colour is drawn somewhere: the rectangle goes out opaque.
        for (size_t i = 0; i < count; ++i) {
            areaPixels[i] &= static_cast<uint8_t>(~MayBeTransparent);
        }
    }
    encoder.ResetEncoder();
    encoder.EncodeImage(areaPixels.data(), area, ImageControl{delay, LeaveInPlace, transparentIndex},
                        out);
    return true;
}

void AppendUnchangedFrame(int delay, std::vector<uint8_t>& out) {
    const uint8_t lo = static_cast<uint8_t>(delay & 0xFF);
    const uint8_t hi = static_cast<uint8_t>((delay >> 8) & 0xFF);
    out.insert(out.end(), {
                              // Graphic Control Extension: leave in place, transparent index 0.
                              0x21, 0xF9, 0x04, 0x05, lo, hi, 0x00, 0x00,
                              // Image Descriptor: one pixel at the top left corner.
                              0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00,
                              // Table Based Image Data: clear, index 0, end (5-bit codes).
                              0x04, 0x02, 0x10, 0x44, 0x00,
                          });
}

void SetFrameDelay(std::vector<uint8_t>& frame, int delay) {
    frame[DelayOffset] = static_cast<uint8_t>(delay & 0xFF);
    frame[DelayOffset + 1] = static_cast<uint8_t>((delay >> 8) & 0xFF);
}

}  // namespace glint
