// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/RunGlintreel.h"

#include "win32/WindowsApi.h"

#include <commctrl.h>
#include <objbase.h>

#include "keystore/UserSettings.h"
#include "win32/CGlintreelDlg.h"

namespace glint {

// Sets up common controls and COM, runs the main dialog and returns its status.
int RunGlintreel() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES;
    InitCommonControlsEx(&controls);
    // The path completion is a COM object of the shell.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int status = 0;
    {
        // The inner scope destroys the dialog, then the store, before COM is closed.
        const auto store = OpenUserSettingsStore();
        CGlintreelDlg dialog(*store);
        status = dialog.Run();
    }
    // Only a successful CoInitializeEx, S_FALSE included, may be balanced by CoUninitialize.
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    return status;
}

}  // namespace glint
