// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "datetime/COleDateTime.h"
#include "engine/FrameCanvas.h"
#include "engine/GifFrameEncoder.h"
#include "io/ByteSink.h"

namespace glint::test {

// The frame clock as documented, on the canvas: the rectangle x 500-639, y 270-300 cleared to
// 0, then the date ("1-2-2001") at row 270 and the time ("00:00:00", nothing when invalid) at
// row 285 in colour 15.
void DrawClockPlainly(FrameCanvas& canvas, const COleDateTime& time);

// The colour of FilledCanvas: one the drawing code never writes, so drawn pixels stand out.
constexpr uint8_t CanvasBackground = 5;
FrameCanvas FilledCanvas();

// Writes the frame's blocks for the canvas to `out`.
void EncodeCanvas(GifFrameEncoder& encoder, const FrameCanvas& canvas, int delay, ByteSink& out);

}  // namespace glint::test
