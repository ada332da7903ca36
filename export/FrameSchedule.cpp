// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FrameSchedule.h"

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

FrameSchedule ScheduleFrames(const ExportSettings& settings) {
    FrameSchedule schedule;
    const double spanDays = (settings.endTime - settings.startTime).GetTotalDays();
    schedule.periodMinutes = TruncateToInt32(spanDays * MinutesPerDay + PeriodRounding);
    const double frames = (static_cast<double>(schedule.periodMinutes) /
                           static_cast<double>(settings.rateMinutesPerSecond)) /
                          (static_cast<double>(settings.frameDelay) * Centiseconds);
    schedule.frameCount = TruncateToInt32(1.0 + static_cast<double>(TruncateToInt32(frames)));
    schedule.frameStepCentiseconds = static_cast<int64_t>(settings.rateMinutesPerSecond) *
                                     settings.frameDelay * SecondsPerMinute;
    schedule.lengthSeconds =
        static_cast<double>(schedule.frameCount - 1) * settings.frameDelay * Centiseconds +
        settings.lastFrameDelay * Centiseconds;
    return schedule;
}

COleDateTime FrameTime(const ExportSettings& settings, const FrameSchedule& schedule,
                       int32_t frameNumber) {
    // floor((frameNumber - 1) x step / 100) in parts that cannot overflow for any frame number:
    // the step is below 2^38 and a frame number below 2^31.
    const int64_t frame = static_cast<int64_t>(frameNumber) - 1;
    const int64_t hundreds = frame / CentisecondsPerSecond;
    const int64_t rest = frame % CentisecondsPerSecond;
    const int64_t step = schedule.frameStepCentiseconds;
    const int64_t seconds =
        hundreds * step +
        (rest * step - (rest < 0 ? CentisecondsPerSecond - 1 : 0)) / CentisecondsPerSecond;
    return settings.startTime + COleDateTimeSpan(0, 0, 0, seconds);
}

int FrameDelay(const ExportSettings& settings, const FrameSchedule& schedule, int32_t frameNumber) {
    const bool isLast = frameNumber == schedule.frameCount;
    // A frame holds a 16-bit delay.
    return (isLast ? settings.lastFrameDelay : settings.frameDelay) & 0xFFFF;
}

}  // namespace glint
