// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FrameTimeline.h"

#include <cmath>
#include <limits>

namespace glint {
namespace {

// Half a second in minutes: the period is rounded up by it before truncating.
constexpr double PeriodRounding = 5.787037037037037e-6;
constexpr double MinutesPerDay = 1440.0;
constexpr double Centiseconds = 0.01;
constexpr int64_t SecondsPerMinute = 60;
constexpr int64_t CentisecondsPerSecond = 100;

// Truncates toward zero; values beyond 32 bits (periods of many decades) saturate instead of
// being undefined.
int32_t TruncateToInt32(double value) {
    if (!(value > std::numeric_limits<int32_t>::min())) {
        return std::isnan(value) ? 0 : std::numeric_limits<int32_t>::min();
    }
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(value);
}

}  // namespace

FrameTimeline ComputeTimeline(const ExportSettings& settings) {
    FrameTimeline timeline;
    const double spanDays = (settings.endTime - settings.startTime).GetTotalDays();
    timeline.periodMinutes = TruncateToInt32(spanDays * MinutesPerDay + PeriodRounding);
    const double frames = (static_cast<double>(timeline.periodMinutes) /
                           static_cast<double>(settings.rateMinutesPerSecond)) /
                          (static_cast<double>(settings.frameDelay) * Centiseconds);
    timeline.frameCount = TruncateToInt32(1.0 + static_cast<double>(TruncateToInt32(frames)));
    // Whole seconds, not whole minutes: a step in minutes would fall short of the end of the
    // period whenever rate x delay is not a multiple of 100, and freeze below 100.
    timeline.frameStepSeconds = static_cast<int64_t>(settings.rateMinutesPerSecond) *
                                settings.frameDelay * SecondsPerMinute / CentisecondsPerSecond;
    timeline.lengthSeconds =
        static_cast<double>(timeline.frameCount - 1) * settings.frameDelay * Centiseconds +
        settings.lastFrameDelay * Centiseconds;
    return timeline;
}

COleDateTime FrameTime(const ExportSettings& settings, const FrameTimeline& timeline,
                       int32_t frameNumber) {
    const int64_t seconds = static_cast<int64_t>(frameNumber - 1) * timeline.frameStepSeconds;
    return settings.startTime + COleDateTimeSpan(0, 0, 0, seconds);
}

}  // namespace glint
