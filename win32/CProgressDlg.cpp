// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/CProgressDlg.h"

namespace glint {

// Turns the dialog's cancel command into a request on the caller's StopRequest, held by reference
// and so required to outlive the dialog; PumpMessages dispatches waiting messages so that the
// command can arrive.
CProgressDlg::CProgressDlg(StopRequest& stopRequest)
    : Win32Dialog(ProgressDialogTemplate(), ProgressDialogFrame()), stop(stopRequest) {}

void CProgressDlg::PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // PM_REMOVE has taken WM_QUIT off the queue, so without posting it again the outer loop
        // would miss it.
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));  // for the loop that owns it
            return;
        }
        if (Handle() == nullptr || !IsDialogMessageW(Handle(), &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

bool CProgressDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR& result) {
    switch (message) {
        case WM_INITDIALOG:
            // The handle exists from this message on, so Window() is of use only afterwards.
            window.Attach(Handle());
            ShowWindow(Handle(), SW_SHOW);
            result = TRUE;
            return true;
        case WM_COMMAND:
            // Cancel, Escape and the close box.
            if (LOWORD(wParam) == IDCANCEL) {
                stop.Request();
                EnableWindow(GetDlgItem(Handle(), IDCANCEL), FALSE);
                result = TRUE;
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace glint
