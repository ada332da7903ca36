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

    void SetItemText(ProgressItem item, const std::string& text) override;
    void SetBarRange(int low, int high) override;
    void SetBarPosition(int position) override;
    // Brings the window to the top and paints it now, without handling user input.
    void FrameDone() override;

private:
    CProgressDlg* dialog;
};

}  // namespace glint
