// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/ProgressExportRunner.h"

#include "dialog/ProgressReport.h"
#include "dialog/WindowMessageSink.h"
#include "export/ExportToFile.h"

namespace glint {

// Runs an export on the calling thread while its progress window stays responsive. ShowProgress
// makes the stop request and the window and disables the main window, RunExport passes both to the
// export, and CloseProgress undoes this. During the export, PacedProgress sits between the
// exporter and the report, pumping the window's messages at intervals.
PacedProgress::PacedProgress(ExportProgress& report, ProgressWindow* progressWindow,
                             std::chrono::milliseconds pumpInterval)
    : inner(report), window(progressWindow), interval(pumpInterval) {}

void PacedProgress::EnterPhase(ExportPhase phase) {
    inner.EnterPhase(phase);
    if (Due()) {
        Pump();
    }
}

void PacedProgress::PlanAnimation(int32_t frameCount, double lengthSeconds) {
    inner.PlanAnimation(frameCount, lengthSeconds);
    if (Due()) {
        Pump();
    }
}

void PacedProgress::FrameWritten(int32_t frame, int32_t frameCount) {
    // With 120 frames, frame 119 is dropped if the last pump was under `interval` ago, but frame
    // 120 always gets through.
    if (frame < frameCount && !Due()) {
        return;
    }
    inner.FrameWritten(frame, frameCount);
    Pump();
}

bool PacedProgress::Due() const {
    return std::chrono::steady_clock::now() - lastPump >= interval;
}

void PacedProgress::Pump() {
    if (window != nullptr) {
        window->PumpMessages();
    }
    // Taken after pumping, so time spent handling messages does not shorten the next interval.
    lastPump = std::chrono::steady_clock::now();
}

ProgressExportRunner::ProgressExportRunner(ProgressWindowMaker& windowMaker,
                                           DialogWindow& dialogWindow)
    : maker(windowMaker), mainWindow(dialogWindow) {}

bool ProgressExportRunner::ShowProgress() {
    // A fresh request for each export, so an earlier cancel cannot stop this one.
    stop = std::make_unique<StopRequest>();
    progressWindow = maker.CreateProgressWindow(*stop);
    if (!progressWindow) {
        return false;
    }
    maker.EnableMainWindow(false);
    return true;
}

ExportResult ProgressExportRunner::RunExport(const ExportSettings& settings, AtomicFile& file) {
    ProgressReport report(progressWindow ? &progressWindow->Window() : nullptr);
    PacedProgress progress(report, progressWindow.get());
    // Over the progress window, where the user looks.
    WindowMessageSink sink(progressWindow ? progressWindow->Window() : mainWindow);
    ExportOptions options;
    options.stop = stop.get();
    return ExportToFile(settings, file, *canvas, progress, sink, options);
}

void ProgressExportRunner::CloseProgress() {
    // Enabled before the progress window goes, so the main window can take the activation back.
    maker.EnableMainWindow(true);
    progressWindow.reset();
}

}  // namespace glint
