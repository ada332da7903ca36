// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/Win32DialogWindow.h"

#include <commctrl.h>

#include <string>

#include "io/WideText.h"
#include "win32/EditFilters.h"

namespace glint {

namespace {

// Carries out the dialog's requests with Win32 calls, finding controls by id in the attached
// window. Attach has to come first, since the methods work on that handle. Texts are converted
// between UTF-8 and UTF-16 on the way in and out. Minimising and the wait cursor work as pairs:
// the first call saves the focus or the cursor, and the second puts it back.
UINT IconFlags(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Stop:
            return MB_ICONSTOP;
        case MessageIcon::Question:
            return MB_ICONQUESTION;
        case MessageIcon::Information:
            return MB_ICONINFORMATION;
        case MessageIcon::None:  // a box given no icon gets the exclamation mark
        case MessageIcon::Exclamation:
            break;
    }
    return MB_ICONEXCLAMATION;
}

UINT ButtonFlags(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::YesNo:
            return MB_YESNO;
        case MessageButtons::YesNoDefaultNo:
            // Makes the second button, No, the default, so pressing Enter at once does not
            // confirm.
            return MB_YESNO | MB_DEFBUTTON2;
        case MessageButtons::Ok:
            break;
    }
    return MB_OK;
}

// Compares the window class without regard to case; a failed lookup leaves the name empty, which
// counts as not an edit.
bool IsEdit(HWND control) {
    wchar_t name[16] = {};
    GetClassNameW(control, name, 16);
    return lstrcmpiW(name, L"Edit") == 0;
}

}  // namespace

std::wstring ApplicationTitle() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name(path, length);
    if (const size_t slash = name.find_last_of(L"\\/"); slash != std::wstring::npos) {
        name.erase(0, slash + 1);
    }
    // Only the last dot counts, and the folder is already gone, so dots in folder names do no
    // harm: "C:\my.apps\demo.v2.exe" gives "demo.v2".
    if (const size_t dot = name.find_last_of(L'.'); dot != std::wstring::npos) {
        name.erase(dot);
    }
    return name;
}

MessageAnswer ShowProgramMessage(HWND owner, const std::string& text, MessageIcon icon,
                                 MessageButtons buttons) {
    const int answer = MessageBoxW(owner, ToWide(text).c_str(), ApplicationTitle().c_str(),
                                   IconFlags(icon) | ButtonFlags(buttons) | MB_SETFOREGROUND);
    if (buttons == MessageButtons::Ok) {
        return MessageAnswer::Ok;
    }
    // Anything but Yes counts as No, including the 0 that MessageBoxW returns when it fails.
    return answer == IDYES ? MessageAnswer::Yes : MessageAnswer::No;
}

// An id without a control gives an empty string, the same as an empty control.
std::string Win32DialogWindow::GetItemText(int id) const {
    const HWND control = GetDlgItem(window, id);
    if (control == nullptr) {
        return {};
    }
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return FromWide(text);
}

void Win32DialogWindow::SetItemText(int id, const std::string& text) {
    SetDlgItemTextW(window, id, ToWide(text).c_str());
}

bool Win32DialogWindow::IsChecked(int id) const {
    // A box in the indeterminate state counts as not checked.
    return IsDlgButtonChecked(window, id) == BST_CHECKED;
}

void Win32DialogWindow::SetChecked(int id, bool checked) {
    CheckDlgButton(window, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void Win32DialogWindow::EnableItem(int id, bool enabled) {
    if (const HWND control = GetDlgItem(window, id)) {
        EnableWindow(control, enabled ? TRUE : FALSE);
    }
}

void Win32DialogWindow::FocusItem(int id) {
    const HWND control = GetDlgItem(window, id);
    if (control == nullptr) {
        return;
    }
    // The dialog's own way, so that the default button follows the focus.
    SendMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    if (IsEdit(control)) {
        // The range 0 to -1 selects the whole text, so that typing replaces it.
        SendMessageW(control, EM_SETSEL, 0, -1);
    }
}

void Win32DialogWindow::LimitText(int id, size_t maxBytes) {
    // The limit is attached to the control itself, so the control must already exist; a missing id
    // is ignored.
    if (const HWND control = GetDlgItem(window, id)) {
        LimitEditBytes(control, maxBytes);
    }
}

void Win32DialogWindow::AcceptIntegerInput(int id, bool negativeAllowed) {
    if (const HWND control = GetDlgItem(window, id)) {
        AcceptOnlyIntegers(control, negativeAllowed);
    }
}

void Win32DialogWindow::SetBarRange(int id, int minimum, int maximum) {
    // PBM_SETRANGE takes 16 bits for each end.
    SendDlgItemMessageW(window, id, PBM_SETRANGE, 0,
                        MAKELPARAM(static_cast<WORD>(minimum), static_cast<WORD>(maximum)));
}

void Win32DialogWindow::SetBarPosition(int id, int position) {
    // The position is read against the range given to SetBarRange; the bar itself clamps a value
    // outside it.
    SendDlgItemMessageW(window, id, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void Win32DialogWindow::SetTitle(const std::string& title) {
    SetWindowTextW(window, ToWide(title).c_str());
}

MessageAnswer Win32DialogWindow::ShowMessageBox(const std::string& text, MessageIcon icon,
                                                MessageButtons buttons) {
    return ShowProgramMessage(window, text, icon, buttons);
}

void Win32DialogWindow::ShowMinimised() {
    // Has to be read before the window is minimised, because minimising takes the focus away.
    focusBeforeMinimised = GetFocus();
    ShowWindow(window, SW_SHOWMINIMIZED);
}

void Win32DialogWindow::Restore() {
    ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(window);
    // The control may have been destroyed while the window was minimised, so the saved handle is
    // tested before use.
    if (focusBeforeMinimised != nullptr && IsWindow(focusBeforeMinimised)) {
        SetFocus(focusBeforeMinimised);
    }
}

void Win32DialogWindow::ShowWaitCursor(bool shown) {
    if (shown) {
        // SetCursor returns the cursor it replaces, which is kept for the matching call with
        // false.
        cursorBeforeWait = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    } else {
        // The arrow stands in when there was no earlier cursor or no earlier call with true.
        SetCursor(cursorBeforeWait != nullptr ? cursorBeforeWait : LoadCursorW(nullptr, IDC_ARROW));
        cursorBeforeWait = nullptr;
    }
}

void Win32DialogWindow::PaintNow() {
    BringWindowToTop(window);
    // Sends WM_PAINT directly if an area is waiting to be drawn, so the window is up to date
    // before a long task holds up the message loop.
    UpdateWindow(window);
}

}  // namespace glint
