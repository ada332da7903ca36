// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/CAboutDlg.h"

namespace glint {

CAboutDlg::CAboutDlg() : Win32Dialog(AboutDialogTemplate(), AboutDialogFrame()) {}

bool CAboutDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR& result) {
    switch (message) {
        case WM_INITDIALOG: {
            // Centred over the dialog that opened it, as dialogs of a program are.
            RECT box{};
            RECT owner{};
            GetWindowRect(Handle(), &box);
            const HWND parent = GetWindow(Handle(), GW_OWNER);
            if (parent != nullptr && GetWindowRect(parent, &owner)) {
                const int x =
                    owner.left + ((owner.right - owner.left) - (box.right - box.left)) / 2;
                const int y = owner.top + ((owner.bottom - owner.top) - (box.bottom - box.top)) / 2;
                SetWindowPos(Handle(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            }
            result = TRUE;
            return true;
        }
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
