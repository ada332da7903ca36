// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/SiteMapRun.h"

#include "dialog/ViewTexts.h"
#include "exportsettings/ExportSettings.h"
#include "win32/Win32Dialog.h"
#include "win32/Win32DialogWindow.h"

namespace glint {

namespace {

enum MapProgressId : int {
    MapLineId = 1200,
    MapBarId = 1201,
};

const DialogTemplate& MapProgressTemplate() {
    using enum ControlKind;
    static const DialogTemplate dialog{
        0,
        MakingMapsTitle,
        200,
        40,
        {
            {MapLineId, StaticText, ReadingShorelineText, StartsGroup | NoWrap, 7, 7, 186, 8},
            {MapBarId, ProgressBar, "", Border, 7, 20, 186, 9},
        },
    };
    return dialog;
}

DialogFrame MapProgressFrame() {
    return {WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER | DS_SETFONT, 0};
}

// The maps are drawn on the interface thread; between two maps the window is painted anew.
class CMapProgressDlg : public Win32Dialog, public MapProgress {
public:
    CMapProgressDlg() : Win32Dialog(MapProgressTemplate(), MapProgressFrame()) {}

    void MapStarted(int index, int count, const std::string& fileName) override {
        window.SetItemText(MapLineId, "Drawing map " + std::to_string(index + 1) + " of " +
                                          std::to_string(count) + ": " + fileName);
        window.SetBarPosition(MapBarId, index);
        PaintWaiting();
    }

    void PaintWaiting() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));  // for the loop that owns it
                return;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

protected:
    bool HandleMessage(UINT message, WPARAM, LPARAM, INT_PTR& result) override {
        if (message != WM_INITDIALOG) {
            return false;
        }
        window.Attach(Handle());
        window.SetBarRange(MapBarId, 0, RangeCount);
        ShowWindow(Handle(), SW_SHOW);
        result = TRUE;
        return true;
    }

private:
    Win32DialogWindow window;
};

}  // namespace

Expected<WrittenSiteMaps> RunSiteMaps(HWND owner, const SiteMapRequest& request,
                                      const std::string& folder) {
    CMapProgressDlg progress;
    EnableWindow(owner, FALSE);
    progress.Create(owner);
    progress.PaintWaiting();
    const HCURSOR before = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    Expected<WrittenSiteMaps> maps = WriteSiteMaps(request, folder, progress);
    SetCursor(before);
    // The owner takes input again before the progress window goes, so that Windows gives it
    // the activation back.
    EnableWindow(owner, TRUE);
    progress.Destroy();
    return maps;
}

}  // namespace glint
