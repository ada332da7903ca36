// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "engine/COleDateTime.h"
#include "engine/ExportSettings.h"

namespace glint {

// How the period is cut into frames. All arithmetic is in doubles, truncated toward zero.
struct FrameTimeline {
    int32_t periodMinutes = 0;
    int32_t frameCount = 0;        // below 1: no frame at all
    int32_t frameStepMinutes = 0;  // whole minutes of archive time between two frames
    double lengthSeconds = 0.0;    // the animation's playing time
};

FrameTimeline ComputeTimeline(const ExportSettings& settings);
// The time shown by frame `frameNumber` (1 = the first frame, which shows `startTime`).
COleDateTime FrameTime(const ExportSettings& settings, const FrameTimeline& timeline,
                       int32_t frameNumber);

}  // namespace glint
