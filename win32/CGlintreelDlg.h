// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "win32/WindowsApi.h"

#include <shellapi.h>

#include <memory>

#include "dialog/MainDialog.h"
#include "dialog/ProgressExportRunner.h"
#include "dialog/ProgressWindow.h"
#include "dialog/SiteMapMaker.h"
#include "keystore/SettingsKeyStore.h"
#include "reporting/StopRequest.h"
#include "win32/CPreviewDlg.h"
#include "win32/CProgressDlg.h"
#include "win32/Win32Dialog.h"
#include "win32/Win32DialogWindow.h"
#include "win32/Win32UserLocale.h"

namespace glint {

// The main dialog as a Windows dialog (template 102): hands its buttons, keys and menus to the
// dialog's behaviour (MainDialog) and runs the exports it asks for, minimised, beside the
// progress window.
class CGlintreelDlg : public Win32Dialog, private ProgressWindowMaker, private SiteMapMaker {
public:
    explicit CGlintreelDlg(SettingsKeyStore& store);
    ~CGlintreelDlg() override;

    // Shows the dialog centred on the screen and runs it until "Exit"; 0, or 1 when the window
    // could not be created. Its own message loop serves the preview window's keys too.
    int Run();

    // The record the controls were last exchanged with.
    const ExportSettings& Settings() const { return behaviour.Settings(); }

protected:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    std::unique_ptr<ProgressWindow> CreateProgressWindow(StopRequest& stop) override;
    void EnableMainWindow(bool enabled) override;
    bool AskSite(const SiteSettings& site, const MakeMaps& makeMaps) override;
    Expected<WrittenSiteMaps> WriteMaps(const SiteMapRequest& request,
                                        const std::string& folder) override;

    void OnInitDialog();
    void OnCommand(int id, int notification);
    bool OnSysCommand(WPARAM command);
    void OnDropFiles(HDROP drop);
    void ShowPreview();
    void UpdatePreview();

    Win32UserLocale locale;
    Win32DialogWindow window;
    MainDialog behaviour;
    ProgressExportRunner exportRunner{*this, window};
    std::unique_ptr<CPreviewDlg> previewWindow;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
};

}  // namespace glint
