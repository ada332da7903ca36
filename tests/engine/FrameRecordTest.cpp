// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FrameRecord.h"

#include <gtest/gtest.h>

#include <vector>

namespace glint {
namespace {

struct HeaderCase {
    const char* name;
    FrameRecord frame;
    std::vector<uint8_t> bytes;
};

TEST(FrameRecord, WritesTheControlExtensionAndDescriptorFieldByField) {
    FrameRecord whole;
    whole.delay = 100;
    whole.statedTableSize = 3;
    FrameRecord area;
    area.left = 0x123;
    area.top = 7;
    area.width = 2;
    area.height = 0x1E0;
    area.delay = 0xFFFF;
    area.disposal = FrameDisposal::LeaveInPlace;
    area.transparentIndex = 15;
    // clang-format off
    const HeaderCase cases[] = {
        {"whole frame", whole, {
            0x21, 0xF9, 0x04,  // Graphic Control Extension, block size 4
            0x00,              // Packed Field: no disposal given, no transparency
            0x64, 0x00,        // Delay Time 100
            0x00,              // Transparent Colour Index (unused)
            0x00,              // Block Terminator
            0x2C,              // Image Separator
            0x00, 0x00, 0x00, 0x00,  // left 0, top 0
            0x80, 0x02, 0xE0, 0x01,  // 640 x 480
            0x03,              // Packed Field: no local table, size bits 3
        }},
        {"transparent area left in place", area, {
            0x21, 0xF9, 0x04,
            0x05,              // Packed Field: disposal 1, transparent colour flag
            0xFF, 0xFF,        // Delay Time 65535
            0x0F,              // Transparent Colour Index 15
            0x00,
            0x2C,
            0x23, 0x01, 0x07, 0x00,  // left 291, top 7
            0x02, 0x00, 0xE0, 0x01,  // 2 x 480
            0x00,
        }},
    };
    // clang-format on
    for (const HeaderCase& c : cases) {
        std::vector<uint8_t> out{0xAA};
        AppendFrameHeader(c.frame, out);
        std::vector<uint8_t> expected{0xAA};
        expected.insert(expected.end(), c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(out, expected) << c.name;
    }
}

TEST(FrameRecord, SetFrameDelayChangesOnlyTheDelayTime) {
    FrameRecord frame;
    frame.delay = 5;
    std::vector<uint8_t> bytes;
    AppendFrameHeader(frame, bytes);
    std::vector<uint8_t> expected = bytes;
    expected[4] = 0x34;
    expected[5] = 0x12;
    SetFrameDelay(bytes, 0x1234);
    EXPECT_EQ(bytes, expected);
}

}  // namespace
}  // namespace glint
