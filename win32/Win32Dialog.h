// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "win32/WindowsApi.h"

#include <cstdint>
#include <vector>

#include "dialog/DialogTemplate.h"
#include "win32/DialogTemplateBytes.h"

namespace glint {

// A dialog made from a template in memory, its messages handed to a member function: the thin
// layer the program's dialogs derive from.
class Win32Dialog {
public:
    Win32Dialog(const DialogTemplate& dialogTemplate, const DialogFrame& frame);
    virtual ~Win32Dialog();
    Win32Dialog(const Win32Dialog&) = delete;
    Win32Dialog& operator=(const Win32Dialog&) = delete;

    // Runs the dialog modally until EndDialog; its result.
    INT_PTR DoModal(HWND owner);
    // Creates the dialog modelessly; false when Windows refused.
    bool Create(HWND owner);
    void Destroy();
    HWND Handle() const { return handle; }

protected:
    // Centres the window over the one that owns it, as a program's dialogs open.
    void CentreOverOwner();

    // A message for the dialog: true when handled, with the dialog procedure's result in
    // `result` (its meaning depends on the message, as for any dialog procedure).
    virtual bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) = 0;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::vector<uint16_t> templateWords;
    HWND handle = nullptr;
};

// The program's module, whose resources hold the icon and the strings.
HINSTANCE ProgramInstance();

}  // namespace glint
