// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdio>
#include <functional>
#include <string>

#include "engine/ExportProgress.h"

namespace glint {

// "frame 12 of 144 (8%), elapsed 0:03, remaining 0:33"; the remaining time is estimated from
// the pace so far and left out before the first frame.
std::string FormatProgressLine(int frame, int frameCount, double elapsedSeconds);

// One line on a terminal, rewritten in place as frames are written and ended with a newline
// by Finish. Redraws at most ten times a second, and always for the last frame.
class TerminalProgress : public ExportProgress {
public:
    using Clock = std::function<double()>;  // seconds from any fixed point
    TerminalProgress(std::FILE* terminal, int frameCount, Clock clock = SteadySeconds);

    void SetItemText(ProgressItem, const std::string&) override {}
    void SetBarRange(int, int) override {}
    void SetBarPosition(int position) override { frame = position; }
    void FrameDone() override;
    // Ends the line, if one was drawn.
    void Finish();

    static double SteadySeconds();

private:
    std::FILE* terminal;
    int frameCount;
    Clock clock;
    double start;
    double lastDrawn = -1.0;
    int frame = 0;
    size_t drawnWidth = 0;
};

}  // namespace glint
