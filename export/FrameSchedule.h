// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "engine/COleDateTime.h"
#include "engine/ExportSettings.h"

namespace glint {

// How the period is cut into frames. The frame count and length are worked out in doubles, the
// step in integers; every conversion truncates toward zero.
struct FrameSchedule {
    int32_t periodMinutes = 0;
    int32_t frameCount = 0;        // below 1: no frame at all
    int64_t frameStepSeconds = 0;  // whole seconds of archive time between two frames
    double lengthSeconds = 0.0;    // the animation's playing time
};

FrameSchedule ScheduleFrames(const ExportSettings& settings);
// The time shown by frame `frameNumber` (1 = the first frame, which shows `startTime`).
COleDateTime FrameTime(const ExportSettings& settings, const FrameSchedule& schedule,
                       int32_t frameNumber);
// The pause after frame `frameNumber` in 1/100 s: the last frame's own, the common one before.
int FrameDelay(const ExportSettings& settings, const FrameSchedule& schedule, int32_t frameNumber);

}  // namespace glint
