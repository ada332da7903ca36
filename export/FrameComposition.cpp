// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FrameComposition.h"

#include <cstring>

#include "drawing/Captions.h"
#include "engine/FrameCanvas.h"
#include "engine/Palette.h"

namespace glint {

// Builds the frame in layers, each over the one before: the static picture, the clock, then the
// strikes, which therefore end up on top.
void ComposeFrame(const std::vector<uint8_t>& staticRows, const COleDateTime& frameTime,
                  const std::vector<uint32_t>& strikePixels, uint8_t* rows) {
    // `staticRows` and `rows` must each hold at least CanvasPixels bytes.
    std::memcpy(rows, staticRows.data(), CanvasPixels);
    ClockPatch clock;
    RenderFrameClock(frameTime, clock);
    // The patch is packed at ClockArea::Width, so each of its rows is copied to its own canvas
    // row.
    for (int y = 0; y < ClockArea::Height; ++y) {
        std::memcpy(&rows[(ClockArea::Top + y) * CanvasWidth + ClockArea::Left],
                    &clock[static_cast<size_t>(y * ClockArea::Width)], ClockArea::Width);
    }
    for (const uint32_t pixel : strikePixels) {
        rows[pixel] = StrikeColour;
    }
}

}  // namespace glint
