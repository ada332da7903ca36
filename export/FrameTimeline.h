// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "engine/COleDateTime.h"
#include "engine/ExportSettings.h"

namespace glint {

// How the period is cut into frames. The frame count and length are worked out in doubles, the
// step in integers; every conversion truncates toward zero.
struct FrameTimeline {
    int32_t periodMinutes = 0;
    int32_t frameCount = 0;        // below 1: no frame at all
    int64_t frameStepSeconds = 0;  // whole seconds of archive time between two frames
    double lengthSeconds = 0.0;    // the animation's playing time
};

FrameTimeline ComputeTimeline(const ExportSettings& settings);
// The time shown by frame `frameNumber` (1 = the first frame, which shows `startTime`).
COleDateTime FrameTime(const ExportSettings& settings, const FrameTimeline& timeline,
                       int32_t frameNumber);

}  // namespace glint
