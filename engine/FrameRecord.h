// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

#include "engine/FrameCanvas.h"

namespace glint {

// The longest delay a graphic control extension holds, in 1/100 s.
inline constexpr int MaxFrameDelay = 65535;
inline constexpr int NoTransparentIndex = -1;

// What a viewer does with a frame before the next: the disposal method of its graphic control
// extension.
enum class FrameDisposal : uint8_t { Unspecified = 0, LeaveInPlace = 1 };

// One image of the animation: where it lies, how long it shows, what becomes of it and which
// index, if any, leaves the picture below visible.
struct FrameRecord {
    int left = 0;
    int top = 0;
    int width = CanvasWidth;
    int height = CanvasHeight;
    int delay = 0;  // 1/100 s
    FrameDisposal disposal = FrameDisposal::Unspecified;
    int transparentIndex = NoTransparentIndex;
    // The image descriptor's local colour table size bits, with no local table either way:
    // full frames state the global table's size (3) there, as the reference files hold, and
    // compact frames 0.
    uint8_t statedTableSize = 0;
};

// Appends the frame's Graphic Control Extension and Image Descriptor.
void AppendFrameHeader(const FrameRecord& frame, std::vector<uint8_t>& out);
// Changes the delay of a frame whose bytes start with AppendFrameHeader's.
void SetFrameDelay(std::vector<uint8_t>& frame, int delay);

}  // namespace glint
