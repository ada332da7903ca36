// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <QIcon>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "dialog/MainDialog.h"
#include "dialog/ProgressExportRunner.h"
#include "dialog/ProgressWindow.h"
#include "dialog/SiteMapMaker.h"
#include "exportsettings/ExportSettings.h"
#include "keystore/SettingsKeyStore.h"
#include "reporting/StopRequest.h"
#include "ui/CPreviewDlg.h"
#include "ui/CProgressDlg.h"
#include "ui/MessageService.h"
#include "ui/QtDialogWindow.h"
#include "ui/QtUserLocale.h"

class QMenu;

namespace glint {

// The main dialog in Qt widgets: builds template 102 and hands its buttons, keys and menus to
// the dialog's behaviour (MainDialog), which runs the exports through it.
class CGlintreelDlg : public QDialog, private ProgressWindowMaker, private SiteMapMaker {
    Q_OBJECT
public:
    // Loads the stored settings from `store`; a failure is shown before the dialog.
    CGlintreelDlg(SettingsKeyStore& store, MessageService& messages);
    ~CGlintreelDlg() override;

    // Shows the dialog centred on the screen and runs it until "Exit".
    int DoModal();

    // The record the controls were last exchanged with.
    const ExportSettings& Settings() const { return behaviour.Settings(); }
    // The dialog's context menu: the about box and the maps of the user's site.
    std::unique_ptr<QMenu> CreateContextMenu();

public slots:
    void OnOK();      // "Create GIF"
    void OnCancel();  // "Exit"
    void reject() override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<ProgressWindow> CreateProgressWindow(StopRequest& stop) override;
    void EnableMainWindow(bool enabled) override;
    bool AskSite(const SiteSettings& site, const MakeMaps& makeMaps) override;
    Expected<WrittenSiteMaps> WriteMaps(const SiteMapRequest& request,
                                        const std::string& folder) override;

    void ShowAboutBox();
    void MakeSiteMaps();
    void ShowPreview();
    void ShowExtras();
    void UpdatePreview();

    QIcon appIcon;
    MessageService& messages;
    QtUserLocale locale;
    QtDialogWindow window;
    MainDialog behaviour;
    ProgressExportRunner exportRunner{*this, window};
    QPointer<CPreviewDlg> previewWindow;
    QTimer previewDelay;            // gathers the keystrokes of one change
    QWidget* siteWindow = nullptr;  // the open "Make maps for my site", owner of its progress
};

}  // namespace glint
