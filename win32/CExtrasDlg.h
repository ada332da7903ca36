// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "dialog/ExtrasDialog.h"
#include "exportsettings/ExportSettings.h"
#include "win32/Win32Dialog.h"
#include "win32/Win32DialogWindow.h"
#include "win32/Win32UserLocale.h"

namespace glint {

// The extras window (template 131) over the main dialog; its behaviour is ExtrasDialog's.
// "OK" takes the extras into `record` when they are valid; "Cancel" and Escape leave it.
class CExtrasDlg : public Win32Dialog {
public:
    explicit CExtrasDlg(ExportSettings& record);

protected:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    Win32UserLocale locale;
    Win32DialogWindow window;
    ExtrasDialog behaviour;
};

}  // namespace glint
