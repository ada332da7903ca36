// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/FrameCanvas.h"
#include "engine/GifFrameEncoder.h"
#include "io/ByteSink.h"

namespace glint::test {

// Takes every strike mark off again: every value above 15 loses 16.
void DecayStrikes(FrameCanvas& canvas);

// Writes the frame's blocks for the canvas to `out`; values above 15 are written as 14.
void EncodeCanvas(GifFrameEncoder& encoder, const FrameCanvas& canvas, int delay, ByteSink& out);

}  // namespace glint::test
