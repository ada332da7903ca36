// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FrameCanvas.h"

#include <gtest/gtest.h>

namespace glint {
namespace {

TEST(FrameCanvas, StoresPixelsRowByRow) {
    FrameCanvas canvas;
    canvas.At(2, 3) = 7;
    EXPECT_EQ(canvas.Data()[3 * 640 + 2], 7);
    EXPECT_EQ(canvas.At(639, 479), 0);
}

}  // namespace
}  // namespace glint
