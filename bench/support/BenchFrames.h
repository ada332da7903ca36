// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/FrameCanvas.h"

namespace glint::bench {

// A frame like an export's: black background, concentric rings, grey coast-like polylines,
// caption text at x >= 500 and a few hundred strike marks.
FrameCanvas MapLikeFrame();
// Every pixel a random palette index: the worst case for LZW.
FrameCanvas RandomFrame();

}  // namespace glint::bench
