// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

#include "archive/StrikeArchive.h"
#include "datetime/COleDateTime.h"
#include "engine/FrameCanvas.h"

namespace glint {

// Composes the frames of an export in order, each from the one before: the strikes that enter
// and leave the window change the count of strikes on their pixels, a pixel whose count passes
// through zero is drawn again, and so is the clock. A frame costs what changes, not what its
// window holds.
class FrameComposer {
public:
    FrameComposer(const FrameCanvas& staticPicture, StrikeArchive& archive, int persistenceMinutes,
                  int zoom);

    // Composes the frame of `frameTime` into `frame`: the static picture, the clock and the
    // strikes of its window in StrikeColour. True, with `changed` the smallest rectangle that
    // holds every pixel in which it differs from the frame before, when that is known; false
    // for the first frame and when the daily files changed.
    bool ComposeNext(const COleDateTime& frameTime, FrameCanvas& frame, CanvasRect& changed);

private:
    void StartAgain(const COleDateTime& frameTime);
    void DrawClock(const COleDateTime& frameTime, CanvasRect& changed);

    const FrameCanvas& staticPicture;
    StrikeArchive& archive;
    int persistenceMinutes;
    int zoom;
    FrameCanvas current;
    std::vector<uint32_t> counts;  // strikes of the window on each pixel, in row order
    std::vector<CanvasPoint> entering;
    std::vector<CanvasPoint> leaving;
    std::vector<uint32_t> passed;      // pixels whose count went to or from zero, repeats allowed
    std::vector<uint8_t> clockBefore;  // the clock area of the frame before
};

}  // namespace glint
