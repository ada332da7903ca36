// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FrameComposer.h"

#include <algorithm>

#include "drawing/Captions.h"
#include "engine/Palette.h"

namespace glint {
namespace {

// Carries one picture, `current`, from frame to frame, with a strike count per pixel that tells
// when a pixel goes back to the static picture; IndexOf gives the row-order index both share.
// ComposeNext applies the strikes that leave and enter, has DrawClock renew the clock and copies
// the result out. When the archive cannot supply that step, StartAgain rebuilds picture and
// counts. Each call builds on the last, so frames have to come in order.
uint32_t IndexOf(CanvasPoint pixel) {
    return static_cast<uint32_t>(pixel.y * CanvasWidth + pixel.x);
}

}  // namespace

// The picture and the archive are kept by reference and must outlive the composer.
FrameComposer::FrameComposer(const FrameCanvas& picture, StrikeArchive& strikes, int persistence,
                             int mapZoom)
    : staticPicture(picture),
      archive(strikes),
      persistenceMinutes(persistence),
      zoom(mapZoom),
      counts(CanvasPixels, 0),
      clockBefore(static_cast<size_t>(ClockArea::Width * ClockArea::Height)) {}

bool FrameComposer::ComposeNext(const COleDateTime& frameTime, FrameCanvas& frame,
                                CanvasRect& changed) {
    changed = CanvasRect();
    // On false, `entering` is taken as the whole window, and `changed` stays empty and says
    // nothing about the frame.
    if (!archive.MoveWindow(frameTime, persistenceMinutes, zoom, entering, leaving)) {
        StartAgain(frameTime);
        std::copy_n(current.Data(), CanvasPixels, frame.Data());
        return false;
    }
    passed.clear();
    for (const CanvasPoint pixel : leaving) {
        if (--counts[IndexOf(pixel)] == 0) {
            passed.push_back(IndexOf(pixel));
        }
    }
    for (const CanvasPoint pixel : entering) {
        if (counts[IndexOf(pixel)]++ == 0) {
            passed.push_back(IndexOf(pixel));
        }
    }
    uint8_t* pixels = current.Data();
    // Drawn from the final counts: a pixel that one strike leaves and another enters goes 1, 0, 1
    // and is listed twice, yet keeps its colour and does not widen `changed`.
    for (const uint32_t index : passed) {
        const uint8_t value = counts[index] > 0 ? StrikeColour : staticPicture.Data()[index];
        if (pixels[index] != value) {
            pixels[index] = value;
            changed.Include(static_cast<int>(index % CanvasWidth),
                            static_cast<int>(index / CanvasWidth));
        }
    }
    DrawClock(frameTime, changed);
    std::copy_n(current.Data(), CanvasPixels, frame.Data());
    return true;
}

void FrameComposer::StartAgain(const COleDateTime& frameTime) {
    std::copy_n(staticPicture.Data(), CanvasPixels, current.Data());
    std::fill(counts.begin(), counts.end(), 0u);
    for (const CanvasPoint pixel : entering) {
        ++counts[IndexOf(pixel)];
        current.At(pixel.x, pixel.y) = StrikeColour;
    }
    DrawFrameClock(current, frameTime);
}

// Saves the clock area, redraws it and compares the two, so that only pixels that really differ
// widen `changed`.
void FrameComposer::DrawClock(const COleDateTime& frameTime, CanvasRect& changed) {
    uint8_t* before = clockBefore.data();
    for (int y = ClockArea::Top; y < ClockArea::Top + ClockArea::Height; ++y) {
        before = std::copy_n(&current.At(ClockArea::Left, y), ClockArea::Width, before);
    }
    DrawFrameClock(current, frameTime);
    before = clockBefore.data();
    for (int y = ClockArea::Top; y < ClockArea::Top + ClockArea::Height; ++y) {
        for (int x = ClockArea::Left; x < ClockArea::Left + ClockArea::Width; ++x) {
            if (*before++ != current.At(x, y)) {
                changed.Include(x, y);
            }
        }
    }
}

}  // namespace glint
