#include "drawing/Captions.h"

namespace glint {

// Placeholders until the caption panel lands.
void DrawCaptions(const ExportSettings&, FrameCanvas&) {}

void DrawFrameClock(FrameCanvas& canvas, const COleDateTime&) {
    for (int x = ClockArea::Left; x < ClockArea::Left + ClockArea::Width; ++x) {
        for (int y = ClockArea::Top; y < ClockArea::Top + ClockArea::Height; ++y) {
            canvas.At(x, y) = 0;
        }
    }
}

void RenderFrameClock(const COleDateTime&, ClockPatch& patch) { patch.fill(0); }

}  // namespace glint
