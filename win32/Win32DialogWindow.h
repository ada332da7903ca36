// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "win32/WindowsApi.h"

#include "dialog/DialogWindow.h"

namespace glint {

// A dialog made from a template, as the dialog's behaviour reaches it: controls by id through
// the window handles, texts in UTF-8 converted once at this edge, message boxes captioned with
// the program's name.
class Win32DialogWindow : public DialogWindow {
public:
    Win32DialogWindow() = default;
    void Attach(HWND dialog) { window = dialog; }
    HWND Handle() const { return window; }

    std::string GetItemText(int id) const override;
    void SetItemText(int id, const std::string& text) override;
    bool IsChecked(int id) const override;
    void SetChecked(int id, bool checked) override;
    void EnableItem(int id, bool enabled) override;
    void FocusItem(int id) override;
    void LimitText(int id, size_t maxBytes) override;
    void AcceptIntegerInput(int id, bool negativeAllowed) override;
    void SetBarRange(int id, int minimum, int maximum) override;
    void SetBarPosition(int id, int position) override;
    void SetTitle(const std::string& title) override;
    MessageAnswer ShowMessageBox(const std::string& text, MessageIcon icon,
                                 MessageButtons buttons) override;
    void ShowMinimised() override;
    void Restore() override;
    void ShowWaitCursor(bool shown) override;
    void PaintNow() override;

private:
    HWND window = nullptr;
    HWND focusBeforeMinimised = nullptr;
    HCURSOR cursorBeforeWait = nullptr;
};

// The program's name for captions: the executable's file name without its extension.
std::wstring ApplicationTitle();

// Shows a message box owned by `owner` (which may be null), captioned with the program's name.
MessageAnswer ShowProgramMessage(HWND owner, const std::string& text, MessageIcon icon,
                                 MessageButtons buttons);

}  // namespace glint
