// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "win32/Win32Dialog.h"

namespace glint {

// The about box (template 100): name, version and notice; left with "OK" or Escape.
class CAboutDlg : public Win32Dialog {
public:
    CAboutDlg();

protected:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
};

}  // namespace glint
