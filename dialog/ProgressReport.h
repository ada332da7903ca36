// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "dialog/DialogWindow.h"
#include "reporting/ExportProgress.h"

namespace glint {

// Reports an export into the progress window (template 129); with no window, the reports go
// nowhere.
class ProgressReport : public ExportProgress {
public:
    explicit ProgressReport(DialogWindow* progressWindow) : window(progressWindow) {}

    // Names the phase in the phase line.
    void EnterPhase(ExportPhase phase) override;
    // Shows the length and the frame count, and sets the bar's range to 1 up to the low 16 bits
    // of the frame count.
    void PlanAnimation(int32_t frameCount, double lengthSeconds) override;
    // Shows the frame in the progress line and the bar (a frame past the bar's range shows it
    // full), then paints the window.
    void FrameWritten(int32_t frame, int32_t frameCount) override;

private:
    DialogWindow* window;
    int barMaximum = 1;
};

}  // namespace glint
