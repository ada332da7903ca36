#include "drawing/RangeRings.h"

namespace glint {

// Placeholders until the ring drawing lands.
void DrawRangeRings(const ExportSettings&, FrameCanvas&) {}
void DrawCircle(FrameCanvas&, int, int, int, int16_t) {}
void DrawCrosshairs(FrameCanvas&) {}

}  // namespace glint
