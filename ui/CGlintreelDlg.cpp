// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CGlintreelDlg.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "dialog/ControlIds.h"
#include "dialog/DialogTemplate.h"
#include "dialog/ViewTexts.h"
#include "ui/AppIcon.h"
#include "ui/CAboutDlg.h"
#include "ui/CExtrasDlg.h"
#include "ui/CSiteMapsDlg.h"
#include "ui/DialogBuilder.h"
#include "ui/PathEditAssist.h"
#include "ui/QtPathPicker.h"
#include "ui/SiteMapRun.h"

namespace glint {

namespace {

// Turns clicks, keys and menu choices of the main dialog into calls on `behaviour`, which works
// back through the interfaces this class implements to show progress, ask for the site and write
// its maps. The preview is fed on a second path: a changed field starts `previewDelay`, and its
// timeout lets `behaviour` pass the settings to the preview window if that is visible. The
// controls must be built before they are looked up and connected.
constexpr int PreviewDelayMs = 150;

}  // namespace

// Members are initialised in the order the header declares them, so `messages`, `locale` and
// `window` exist before `behaviour` is built on them.
CGlintreelDlg::CGlintreelDlg(SettingsKeyStore& store, MessageService& messageService)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      appIcon(LoadAppIcon()),
      messages(messageService),
      window(*this, MainDialogTemplate(), messages),
      behaviour(window, locale, store) {
    BuildDialog(*this, MainDialogTemplate(), appIcon);
    for (int id : {ExportFileId, FirstMapId, SecondMapId, ThirdMapId, DataDirectoryId}) {
        if (auto* edit = DialogItemAs<QLineEdit>(*this, id)) {
            AssistPathEdit(*edit);
        }
    }
    connect(DialogItemAs<QPushButton>(*this, CreateGifId), &QPushButton::clicked, this,
            &CGlintreelDlg::OnOK);
    connect(DialogItemAs<QPushButton>(*this, ExitId), &QPushButton::clicked, this,
            &CGlintreelDlg::OnCancel);
    // `clicked` comes from the user, not from setChecked(), so setting the radio buttons from the
    // record does not call SelectUnits().
    connect(DialogItemAs<QRadioButton>(*this, MilesId), &QRadioButton::clicked, this,
            [this] { behaviour.SelectUnits(false); });
    connect(DialogItemAs<QRadioButton>(*this, KilometersId), &QRadioButton::clicked, this,
            [this] { behaviour.SelectUnits(true); });
    connect(DialogItemAs<QPushButton>(*this, PreviewId), &QPushButton::clicked, this,
            &CGlintreelDlg::ShowPreview);
    connect(DialogItemAs<QPushButton>(*this, ExtrasId), &QPushButton::clicked, this,
            &CGlintreelDlg::ShowExtras);
    for (int id : {BrowseExportFileId, BrowseFirstMapId, BrowseSecondMapId, BrowseThirdMapId,
                   BrowseDataDirectoryId}) {
        // `id` is captured by value because the loop variable is gone when the click arrives.
        connect(DialogItemAs<QPushButton>(*this, id), &QPushButton::clicked, this, [this, id] {
            QtPathPicker picker(*this);
            behaviour.Browse(id, picker);
        });
    }
    // Runs before the change signals are connected below, so fields filled here do not start the
    // preview timer.
    behaviour.Start();

    // Every change of a field reaches an open preview, once typing pauses.
    previewDelay.setSingleShot(true);
    previewDelay.setInterval(PreviewDelayMs);
    connect(&previewDelay, &QTimer::timeout, this, &CGlintreelDlg::UpdatePreview);
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (edit->objectName().toInt() != ExportFileId) {
            // start() on a running timer begins the wait again: keys at 0, 100 and 200 ms give one
            // update, at 350 ms.
            connect(edit, &QLineEdit::textChanged, &previewDelay, qOverload<>(&QTimer::start));
        }
    }
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        if (button->isCheckable()) {
            // Choosing another radio button toggles two buttons, but both restart the same timer,
            // so one update follows.
            connect(button, &QAbstractButton::toggled, &previewDelay, qOverload<>(&QTimer::start));
        }
    }
}

CGlintreelDlg::~CGlintreelDlg() = default;

int CGlintreelDlg::DoModal() {
    CentreOnScreen(*this);
    return exec();
}

// Does not call accept(), so the dialog stays open after an export.
void CGlintreelDlg::OnOK() {
    behaviour.CreateGif(exportRunner);
}

void CGlintreelDlg::OnCancel() {
    if (behaviour.Exit()) {
        // Qualified on purpose: the override of reject() calls OnCancel(), so a plain call would
        // recurse without end.
        QDialog::reject();
    }
}

// QDialog sends Escape and the close box here, so they too must pass `behaviour.Exit()`, which can
// keep the dialog open.
void CGlintreelDlg::reject() {
    OnCancel();
}

std::unique_ptr<ProgressWindow> CGlintreelDlg::CreateProgressWindow(StopRequest& stop) {
    auto progress = std::make_unique<CProgressDlg>(stop);
    if (!progress->Create()) {
        return nullptr;
    }
    return progress;
}

void CGlintreelDlg::EnableMainWindow(bool enabled) {
    setEnabled(enabled);
}

std::unique_ptr<QMenu> CGlintreelDlg::CreateContextMenu() {
    // The menu has both a parent and a unique_ptr; deleting a child takes it off its parent's
    // list, so it is not deleted twice.
    auto menu = std::make_unique<QMenu>(this);
    QAction* about = menu->addAction(QString::fromLatin1(AboutMenuText));
    connect(about, &QAction::triggered, this, &CGlintreelDlg::ShowAboutBox);
    QAction* siteMaps = menu->addAction(QString::fromLatin1(SiteMapsMenuText));
    connect(siteMaps, &QAction::triggered, this, &CGlintreelDlg::MakeSiteMaps);
    return menu;
}

void CGlintreelDlg::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu = CreateContextMenu();
    // exec() returns only after the chosen entry's handler has run, so the menu outlives it.
    menu->exec(event->globalPos());
}

void CGlintreelDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        behaviour.ShowHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CGlintreelDlg::ShowAboutBox() {
    CAboutDlg about(this);
    about.exec();
}

void CGlintreelDlg::ShowExtras() {
    CExtrasDlg extras(this, messages, behaviour.ExtrasRecord());
    if (extras.exec() == QDialog::Accepted) {
        // The controls of the extras dialog are not connected to the timer, so it is started by
        // hand.
        previewDelay.start();  // an open preview shows them
    }
}

void CGlintreelDlg::MakeSiteMaps() {
    behaviour.MakeSiteMaps(*this, previewWindow && previewWindow->isVisible());
}

bool CGlintreelDlg::AskSite(const SiteSettings& site, const MakeMaps& makeMaps) {
    CSiteMapsDlg ask(this, messages, site, makeMaps);
    // Points to a local dialog, so it is set only while exec() runs; left set, it would give
    // WriteMaps() a destroyed window as owner.
    siteWindow = &ask;
    const bool made = ask.exec() == QDialog::Accepted;
    siteWindow = nullptr;
    return made;
}

Expected<WrittenSiteMaps> CGlintreelDlg::WriteMaps(const SiteMapRequest& request,
                                                   const std::string& folder) {
    return RunSiteMaps(siteWindow != nullptr ? siteWindow : this, request, folder);
}

void CGlintreelDlg::ShowPreview() {
    if (!previewWindow) {
        previewWindow = new CPreviewDlg(this, locale.Locale());
        previewWindow->setWindowIcon(appIcon);
        // Must come before UpdatePreview() below, as the new window has not been given any
        // settings yet.
        behaviour.ForgetPreview();
    }
    previewWindow->show();
    previewWindow->raise();
    previewWindow->activateWindow();
    // Called after show(), since UpdatePreview() passes over a hidden window. This also catches up
    // on changes made while the preview was closed.
    UpdatePreview();
}

void CGlintreelDlg::UpdatePreview() {
    if (previewWindow && previewWindow->isVisible()) {
        behaviour.FollowInPreview(*previewWindow);
    }
}

}  // namespace glint
