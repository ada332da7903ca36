// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FrameRecord.h"

#include "io/LittleEndian.h"

namespace glint {
namespace {

constexpr size_t DelayOffset = 4;  // of the Delay Time in the Graphic Control Extension
constexpr int DisposalShift = 2;

}  // namespace

void AppendFrameHeader(const FrameRecord& frame, std::vector<uint8_t>& out) {
    const bool transparent = frame.transparentIndex != NoTransparentIndex;
    // Graphic Control Extension: Packed Field (disposal method, transparent colour flag), Delay
    // Time, Transparent Colour Index, Block Terminator.
    out.insert(out.end(), {0x21, 0xF9, 0x04});
    out.push_back(static_cast<uint8_t>(static_cast<int>(frame.disposal) << DisposalShift |
                                       (transparent ? 1 : 0)));
    AppendLittleEndian(out, frame.delay, 2);
    out.push_back(static_cast<uint8_t>(transparent ? frame.transparentIndex : 0));
    out.push_back(0x00);
    // Image Descriptor: position, size, Packed Field (no local colour table).
    out.push_back(0x2C);
    AppendLittleEndian(out, frame.left, 2);
    AppendLittleEndian(out, frame.top, 2);
    AppendLittleEndian(out, frame.width, 2);
    AppendLittleEndian(out, frame.height, 2);
    out.push_back(frame.statedTableSize);
}

void SetFrameDelay(std::vector<uint8_t>& frame, int delay) {
    StoreLittleEndian(&frame[DelayOffset], static_cast<uint32_t>(delay), 2);
}

}  // namespace glint
