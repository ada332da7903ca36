// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>

#include "engine/ExportProgress.h"

class QProgressBar;

namespace glint {

// The modeless window that stands on the screen while an export runs: length, frame count,
// frame being added, a phase line and a bar. It offers the user nothing to press.
class CProgressDlg : public QDialog {
    Q_OBJECT
public:
    // A window of its own, so it stays on the screen while the main dialog is minimised.
    CProgressDlg();

    // Creates the window and shows it centred on the screen; false when that failed.
    bool Create();
    QProgressBar& ProgressBar() const { return *progressBar; }

public slots:
    void reject() override {}  // no close box, and Escape does nothing

private:
    QProgressBar* progressBar = nullptr;
};

// Reports an export into a progress dialog; with no dialog, the reports go nowhere.
class DialogProgress : public ExportProgress {
public:
    explicit DialogProgress(CProgressDlg* window) : dialog(window) {}

    // Names the phase in the phase line.
    void EnterPhase(ExportPhase phase) override;
    // Shows the length and the frame count, and sets the bar's range to 1 up to the low 16 bits
    // of the frame count.
    void PlanAnimation(int32_t frameCount, double lengthSeconds) override;
    // Shows the frame in the progress line and the bar, then brings the window to the top and
    // paints it now, without handling user input.
    void FrameWritten(int32_t frame, int32_t frameCount) override;

private:
    CProgressDlg* dialog;
};

}  // namespace glint
