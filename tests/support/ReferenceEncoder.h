// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

#include "engine/FrameCanvas.h"

namespace glint::test {

// A literal, slow transcription of the frame encoder's documented algorithm: open-addressing
// string table of 7177 slots, one byte at a time, the sub-block length fixed by seeking back.
// The fast encoder must write exactly these bytes.
// `stats`, when given, receives what the compression did.
struct ReferenceStats {
    int tableClears = 0;     // clear codes written after the first
    int endCodeWidth = 0;    // code width of the end code
    int endPendingBits = 0;  // bits of the last partial byte after the end code, 0 - 7
};
std::vector<uint8_t> ReferenceEncodeFrame(const FrameCanvas& canvas, int delay,
                                          ReferenceStats* stats = nullptr);

}  // namespace glint::test
