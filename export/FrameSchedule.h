// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "datetime/COleDateTime.h"
#include "exportsettings/ExportSettings.h"

namespace glint {

// How the period is cut into frames. The frame count and length are worked out in doubles, the
// frame times in integers; every conversion truncates toward zero.
struct FrameSchedule {
    int32_t periodMinutes = 0;
    int32_t frameCount = 0;  // below 1: no frame at all
    // Archive time between two frames in 1/100 s: rate x delay x 60. Each frame's time is
    // truncated to whole seconds on its own, so that a step below a second or with a fraction
    // neither freezes the clock nor ends the animation short of the period's end.
    int64_t frameStepCentiseconds = 0;
    double lengthSeconds = 0.0;  // the animation's playing time
};

FrameSchedule ScheduleFrames(const ExportSettings& settings);
// The time shown by frame `frameNumber` (1 = the first frame, which shows `startTime`).
COleDateTime FrameTime(const ExportSettings& settings, const FrameSchedule& schedule,
                       int32_t frameNumber);
// The pause after frame `frameNumber` in 1/100 s: the last frame's own, the common one before.
int FrameDelay(const ExportSettings& settings, const FrameSchedule& schedule, int32_t frameNumber);

}  // namespace glint
