// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FrameCanvas.h"

#include <gtest/gtest.h>

namespace glint {
namespace {

TEST(FrameCanvas, StoresPixelsColumnByColumn) {
    FrameCanvas canvas;
    canvas.At(2, 3) = 7;
    EXPECT_EQ(canvas.Data()[2 * 480 + 3], 7);
    EXPECT_EQ(canvas.At(639, 479), 0);
}

TEST(FrameCanvas, DecayTakesOffOnlyStrikeMarks) {
    FrameCanvas canvas;
    const int16_t before[] = {0, 13, 15, 16, 30, 31, -1};
    const int16_t after[] = {0, 13, 15, 0, 14, 15, -1};
    for (int i = 0; i < 7; ++i) {
        canvas.At(i, 0) = before[i];
    }
    DecayStrikes(canvas);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(canvas.At(i, 0), after[i]) << "value " << before[i];
    }
}

}  // namespace
}  // namespace glint
