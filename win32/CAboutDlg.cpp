// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/CAboutDlg.h"

namespace glint {

// Shows the about box from its template and closes it on "OK" or Escape, which the system reports
// as IDCANCEL. HandleMessage returns whether it dealt with a message and hands the answer back in
// `result`.
CAboutDlg::CAboutDlg() : Win32Dialog(AboutDialogTemplate(), AboutDialogFrame()) {}

bool CAboutDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR& result) {
    switch (message) {
        case WM_INITDIALOG:
            CentreOverOwner();
            // TRUE lets the system give the focus to the first control.
            result = TRUE;
            return true;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(Handle(), LOWORD(wParam));
                result = TRUE;
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace glint
