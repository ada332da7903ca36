// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>

#include "dialog/ProgressWindow.h"
#include "reporting/StopRequest.h"
#include "ui/MessageService.h"
#include "ui/QtDialogWindow.h"

class QProgressBar;

namespace glint {

// The window that stands on the screen while an export runs: length, frame count,
// frame being added, a phase line and a bar (ProgressReport writes them). "Cancel", Escape and
// the close box request the export's stop.
class CProgressDlg : public QDialog, public ProgressWindow {
    Q_OBJECT
public:
    // A window of its own, so it stays on the screen while the main dialog is minimised.
    explicit CProgressDlg(StopRequest& stop);

    // Creates the window and shows it centred on the screen; false when that failed.
    bool Create();
    QProgressBar& ProgressBar() const { return *progressBar; }
    DialogWindow& Window() override { return window; }
    void PumpMessages() override;

public slots:
    void reject() override;  // Escape and the close box: as "Cancel"

private:
    StopRequest& stop;
    QProgressBar* progressBar = nullptr;
    MessageBoxService messages;
    QtDialogWindow window;
};

}  // namespace glint
