// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <QIcon>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/ExportSettings.h"
#include "engine/FrameCanvas.h"
#include "keystore/SettingsKeyStore.h"
#include "ui/CPreviewDlg.h"
#include "ui/CProgressDlg.h"
#include "ui/MessageService.h"

class QMenu;

namespace glint {

class AtomicFile;
struct ExportResult;

// The main dialog: shows the export settings, validates them, runs an export on "Create GIF"
// and stores the settings on "Exit" (also Escape and the close box).
class CGlintreelDlg : public QDialog {
    Q_OBJECT
public:
    // Loads the stored settings from `store`; a failure is shown before the dialog.
    CGlintreelDlg(SettingsKeyStore& store, MessageService& messages);
    ~CGlintreelDlg() override;

    // Shows the dialog centred on the screen and runs it until "Exit".
    int DoModal();

    // The record the controls were last exchanged with.
    const ExportSettings& Settings() const { return settings; }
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
    void DoDataExchange(class DataExchange& exchange, ExportSettings& record);
    bool UpdateData(bool saveAndValidate);
    void OnInitDialog();
    void OnMiles();
    void OnKilometers();
    void ShowAboutBox();
    void MakeSiteMaps();
    void ShowHelp();
    void ShowPreview();
    void UpdatePreview();
    bool ConfirmWarnings();
    ExportResult ExportMinimised(AtomicFile& file);
    void ReportExport(const std::string& path);
    void LabelRangeButtons(bool kilometres);
    MessageAnswer Message(const QString& text, MessageIcon icon,
                          MessageButtons buttons = MessageButtons::Ok);

    std::unique_ptr<CProgressDlg> progressDialog;
    FrameCanvas canvas;
    ExportSettings settings;
    QIcon appIcon;
    SettingsKeyStore& store;
    MessageService& messages;
    QLocale locale = QLocale::system();
    bool exporting = false;
    QPointer<CPreviewDlg> previewWindow;
    std::optional<ExportSettings> previewed;  // what the preview was last given
    QTimer previewDelay;                      // gathers the keystrokes of one change
    std::set<std::string> warnedMaps;  // maps whose colours 13-15 the user has been told about
};

}  // namespace glint
