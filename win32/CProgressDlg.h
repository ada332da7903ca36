// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "dialog/ProgressWindow.h"
#include "reporting/StopRequest.h"
#include "win32/Win32Dialog.h"
#include "win32/Win32DialogWindow.h"

namespace glint {

// The progress window of an export (template 129), modeless. Its Cancel, Escape and close box
// request the export's stop; while the export keeps the thread, PumpMessages lets them through.
class CProgressDlg : public Win32Dialog, public ProgressWindow {
public:
    explicit CProgressDlg(StopRequest& stop);

    // The window as the export's progress report writes into it.
    DialogWindow& Window() override { return window; }
    // Handles what waits for the progress window (and paints the others), without blocking.
    void PumpMessages() override;

protected:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    StopRequest& stop;
    Win32DialogWindow window;
};

}  // namespace glint
