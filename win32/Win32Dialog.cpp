// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/Win32Dialog.h"

namespace glint {

// Connects Windows' dialog procedure to a C++ object. The constructor builds the template words,
// and DoModal or Create passes them to Windows with the object's address as the creation
// parameter. DialogProc stores that address in the window at WM_INITDIALOG and from then on routes
// messages to HandleMessage. The handle is valid from that message until the window is destroyed.
HINSTANCE ProgramInstance() {
    return GetModuleHandleW(nullptr);
}

Win32Dialog::Win32Dialog(const DialogTemplate& dialogTemplate, const DialogFrame& frame)
    : templateWords(BuildDialogTemplate(dialogTemplate, frame)) {}

Win32Dialog::~Win32Dialog() {
    Destroy();
}

INT_PTR Win32Dialog::DoModal(HWND owner) {
    return DialogBoxIndirectParamW(ProgramInstance(),
                                   reinterpret_cast<LPCDLGTEMPLATEW>(templateWords.data()), owner,
                                   DialogProc, reinterpret_cast<LPARAM>(this));
}

bool Win32Dialog::Create(HWND owner) {
    const HWND created = CreateDialogIndirectParamW(
        ProgramInstance(), reinterpret_cast<LPCDLGTEMPLATEW>(templateWords.data()), owner,
        DialogProc, reinterpret_cast<LPARAM>(this));
    return created != nullptr;
}

void Win32Dialog::Destroy() {
    if (handle != nullptr && IsWindow(handle)) {
        DestroyWindow(handle);
    }
    handle = nullptr;
}

void Win32Dialog::CentreOverOwner() {
    RECT box{};
    RECT owner{};
    GetWindowRect(handle, &box);
    const HWND parent = GetWindow(handle, GW_OWNER);
    if (parent != nullptr && GetWindowRect(parent, &owner)) {
        // An owner 800 wide at left 100 and a box 300 wide give x = 100 + (800 - 300) / 2 = 350.
        // Without an owner the window stays where it is.
        const int x = owner.left + ((owner.right - owner.left) - (box.right - box.left)) / 2;
        const int y = owner.top + ((owner.bottom - owner.top) - (box.bottom - box.top)) / 2;
        SetWindowPos(handle, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
}

INT_PTR CALLBACK Win32Dialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* dialog = reinterpret_cast<Win32Dialog*>(GetWindowLongPtrW(window, DWLP_USER));
    if (message == WM_INITDIALOG) {
        dialog = reinterpret_cast<Win32Dialog*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        dialog->handle = window;
    }
    // Messages such as WM_SETFONT arrive before WM_INITDIALOG, when no object is known yet.
    if (dialog == nullptr) {
        return FALSE;
    }
    INT_PTR result = FALSE;
    const bool handled = dialog->HandleMessage(message, wParam, lParam, result);
    // The last message a window gets: it is handled first, then both links are cut so neither side
    // keeps a stale pointer.
    if (message == WM_NCDESTROY) {
        dialog->handle = nullptr;
        SetWindowLongPtrW(window, DWLP_USER, 0);
    }
    return handled ? result : FALSE;
}

}  // namespace glint
