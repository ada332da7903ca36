// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/SiteMapRun.h"

#include <mutex>
#include <optional>
#include <string>
#include <thread>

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

// Messages from the thread that draws the maps.
constexpr UINT MapStartedMessage = WM_APP + 1;
constexpr UINT MapsWrittenMessage = WM_APP + 2;

// The maps are drawn on a thread of their own, which tells this window through posted
// messages: the window stays painted and answers while a map takes seconds.
class CMapProgressDlg : public Win32Dialog, public MapProgress {
public:
    CMapProgressDlg() : Win32Dialog(MapProgressTemplate(), MapProgressFrame()) {}

    // On the drawing thread.
    void MapStarted(int index, int count, const std::string& fileName) override {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            line = "Drawing map " + std::to_string(index + 1) + " of " + std::to_string(count) +
                   ": " + fileName;
            position = index;
        }
        PostMessageW(Handle(), MapStartedMessage, 0, 0);
    }

protected:
    bool HandleMessage(UINT message, WPARAM, LPARAM, INT_PTR& result) override {
        if (message == MapStartedMessage) {
            const std::lock_guard<std::mutex> lock(mutex);
            window.SetItemText(MapLineId, line);
            window.SetBarPosition(MapBarId, position);
            result = TRUE;
            return true;
        }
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
    std::mutex mutex;  // guards what the drawing thread leaves for the window
    std::string line;
    int position = 0;
};

// Handles the messages of every window of the thread until the maps are written; a quit
// asked meanwhile is passed on to the loop that owns the program.
void WaitForMaps(const CMapProgressDlg& progress) {
    MSG message;
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (got < 0) {
            return;
        }
        if (message.hwnd == progress.Handle() && message.message == MapsWrittenMessage) {
            return;
        }
        if (!IsDialogMessageW(progress.Handle(), &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

}  // namespace

Expected<WrittenSiteMaps> RunSiteMaps(HWND owner, const SiteMapRequest& request,
                                      const std::string& folder) {
    CMapProgressDlg progress;
    EnableWindow(owner, FALSE);
    progress.Create(owner);
    std::optional<Expected<WrittenSiteMaps>> maps;
    std::thread drawing([&] {
        maps.emplace(WriteSiteMaps(request, folder, progress));
        PostMessageW(progress.Handle(), MapsWrittenMessage, 0, 0);
    });
    WaitForMaps(progress);
    drawing.join();
    // The owner takes input again before the progress window goes, so that Windows gives it
    // the activation back.
    EnableWindow(owner, TRUE);
    progress.Destroy();
    return std::move(*maps);
}

}  // namespace glint
