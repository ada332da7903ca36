// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <memory>

#include "dialog/ExportRunner.h"
#include "dialog/ProgressWindow.h"
#include "engine/FrameCanvas.h"
#include "reporting/ExportProgress.h"
#include "reporting/StopRequest.h"

namespace glint {

// How often the window system gets the thread while an export keeps it: Cancel is answered
// within a blink, and the export loses no time to repainting (pumping after every frame made the
// Windows dialog three times slower than the command line).
inline constexpr std::chrono::milliseconds PumpInterval{50};

// Forwards an export's reports to `report` (a frame's at most once every `interval`, the last
// frame's always) and lets `window` handle its messages at most once every `interval` and after
// the last frame.
class PacedProgress : public ExportProgress {
public:
    PacedProgress(ExportProgress& report, ProgressWindow* window,
                  std::chrono::milliseconds interval = PumpInterval);
    void EnterPhase(ExportPhase phase) override;
    void PlanAnimation(int32_t frameCount, double lengthSeconds) override;
    void FrameWritten(int32_t frame, int32_t frameCount) override;

private:
    bool Due() const;
    void Pump();
    ExportProgress& inner;
    ProgressWindow* window;
    std::chrono::milliseconds interval;
    std::chrono::steady_clock::time_point lastPump = std::chrono::steady_clock::now();
};

// "Create GIF"'s export in a progress window of the view's toolkit, written once for every view.
class ProgressExportRunner : public ExportRunner {
public:
    ProgressExportRunner(ProgressWindowMaker& maker, DialogWindow& mainWindow);
    bool ShowProgress() override;
    ExportResult RunExport(const ExportSettings& settings, AtomicFile& file) override;
    void CloseProgress() override;

private:
    ProgressWindowMaker& maker;
    DialogWindow& mainWindow;
    std::unique_ptr<StopRequest> stop = std::make_unique<StopRequest>();  // of the export
    std::unique_ptr<ProgressWindow> progressWindow;
    std::unique_ptr<FrameCanvas> canvas = std::make_unique<FrameCanvas>();
};

}  // namespace glint
