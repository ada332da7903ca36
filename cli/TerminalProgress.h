// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "reporting/ExportProgress.h"

namespace glint {

// "frame 12 of 144 (8%), elapsed 0:03, remaining 0:33"; the remaining time is estimated from
// the pace so far and left out before the first frame.
std::string FormatProgressLine(int frame, int frameCount, double elapsedSeconds);

// What was written, in one line: "Wrote lightning.gif: 73 frames, 1.02 MiB, 73.5 s", the size
// in binary units and the time the animation plays.
std::string FormatWrittenLine(const std::string& name, int frameCount, uint64_t bytes,
                              double lengthSeconds);

// One line on a terminal, rewritten in place as frames are written and ended with a newline
// by Finish. Redraws at most ten times a second, and always for the last frame. The times
// count from the construction.
class TerminalProgress : public ExportProgress {
public:
    using Clock = std::function<double()>;  // seconds from any fixed point
    explicit TerminalProgress(std::FILE* terminal, Clock clock = SteadySeconds);

    void EnterPhase(ExportPhase) override {}
    void PlanAnimation(int32_t frameCount, double lengthSeconds) override;
    void FrameWritten(int32_t frame, int32_t frameCount) override;
    // Ends the line, if one was drawn.
    void Finish();
    // Ends the line and says what was written to `name`: `bytes` and the planned animation.
    void FinishWritten(const std::string& name, uint64_t bytes);

    static double SteadySeconds();

private:
    std::FILE* terminal;
    Clock clock;
    double start;
    double lastDrawn = -1.0;
    size_t drawnWidth = 0;
    int32_t plannedFrames = 0;
    double plannedSeconds = 0.0;
};

}  // namespace glint
