// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/CExtrasDlg.h"

#include "dialog/ControlIds.h"
#include "win32/DialogTemplateBytes.h"

namespace glint {

// Connects the system's dialog messages to ExtrasDialog, which holds the rules of the extras
// window and works on the caller's `record`. At WM_INITDIALOG the window adapter gets its handle
// before the behaviour starts, because the behaviour reaches the controls through it. After that,
// "OK", "Cancel" and the age colours box are passed on, and other commands are reported as not
// handled.
CExtrasDlg::CExtrasDlg(ExportSettings& record)
    : Win32Dialog(ExtrasDialogTemplate(), AboutDialogFrame()), behaviour(window, locale, record) {}

bool CExtrasDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR& result) {
    switch (message) {
        case WM_INITDIALOG: {
            window.Attach(Handle());
            CentreOverOwner();
            behaviour.Start();
            result = FALSE;  // the behaviour has placed the focus
            return true;
        }
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                    // When the behaviour does not accept the input the window stays open, and the
                    // caller's DoModal goes on waiting.
                    if (behaviour.Accept()) {
                        EndDialog(Handle(), IDOK);
                    }
                    result = TRUE;
                    return true;
                case IDCANCEL:
                    EndDialog(Handle(), IDCANCEL);
                    result = TRUE;
                    return true;
                case AgeColoursId:
                    // The control can report other events under the same id; only a click toggles.
                    if (HIWORD(wParam) == BN_CLICKED) {
                        behaviour.ToggleAgeColours();
                    }
                    result = TRUE;
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

}  // namespace glint
