// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CGlintreelDlg.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "dialog/ControlIds.h"
#include "dialog/DialogTemplate.h"
#include "dialog/PreviewTarget.h"
#include "dialog/ProgressReport.h"
#include "export/ExportFile.h"
#include "ui/AppIcon.h"
#include "ui/CAboutDlg.h"
#include "ui/CSiteMapsDlg.h"
#include "ui/DialogBuilder.h"
#include "ui/PathEditAssist.h"
#include "ui/QtPathPicker.h"
#include "ui/SiteMapRun.h"

namespace glint {

namespace {

const char* const AboutMenuText = "&About Glintreel...";
const char* const SiteMapsMenuText = "Make maps for my site...";
constexpr int PreviewDelayMs = 150;

// The preview window as the dialog's behaviour feeds it.
class PreviewWindowTarget : public PreviewTarget {
public:
    explicit PreviewWindowTarget(CPreviewDlg& preview) : window(preview) {}
    void ShowSettings(const ExportSettings& settings) override { window.SetSettings(settings); }
    void ShowProblem(const std::string& text) override {
        window.ShowProblem(QString::fromStdString(text));
    }

private:
    CPreviewDlg& window;
};

// Progress into the window, and after each frame the user's clicks and keys, so that the
// progress window's Cancel works while the export keeps the thread.
class ProgressTakingInput : public ExportProgress {
public:
    explicit ProgressTakingInput(ExportProgress& report) : inner(report) {}
    void EnterPhase(ExportPhase phase) override { inner.EnterPhase(phase); }
    void PlanAnimation(int32_t frameCount, double lengthSeconds) override {
        inner.PlanAnimation(frameCount, lengthSeconds);
    }
    void FrameWritten(int32_t frame, int32_t frameCount) override {
        inner.FrameWritten(frame, frameCount);
        QCoreApplication::processEvents();
    }

private:
    ExportProgress& inner;
};

}  // namespace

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
    connect(DialogItemAs<QRadioButton>(*this, MilesId), &QRadioButton::clicked, this,
            [this] { behaviour.SelectUnits(false); });
    connect(DialogItemAs<QRadioButton>(*this, KilometersId), &QRadioButton::clicked, this,
            [this] { behaviour.SelectUnits(true); });
    connect(DialogItemAs<QPushButton>(*this, PreviewId), &QPushButton::clicked, this,
            &CGlintreelDlg::ShowPreview);
    for (int id : {BrowseExportFileId, BrowseFirstMapId, BrowseSecondMapId, BrowseThirdMapId,
                   BrowseDataDirectoryId}) {
        connect(DialogItemAs<QPushButton>(*this, id), &QPushButton::clicked, this, [this, id] {
            QtPathPicker picker(*this);
            behaviour.Browse(id, picker);
        });
    }
    behaviour.Start();

    // Every change of a field reaches an open preview, once typing pauses.
    previewDelay.setSingleShot(true);
    previewDelay.setInterval(PreviewDelayMs);
    connect(&previewDelay, &QTimer::timeout, this, &CGlintreelDlg::UpdatePreview);
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (edit->objectName().toInt() != ExportFileId) {
            connect(edit, &QLineEdit::textChanged, &previewDelay, qOverload<>(&QTimer::start));
        }
    }
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        if (button->isCheckable()) {
            connect(button, &QAbstractButton::toggled, &previewDelay, qOverload<>(&QTimer::start));
        }
    }
}

CGlintreelDlg::~CGlintreelDlg() = default;

int CGlintreelDlg::DoModal() {
    CentreOnScreen(*this);
    return exec();
}

void CGlintreelDlg::OnOK() {
    behaviour.CreateGif(*this);
}

void CGlintreelDlg::OnCancel() {
    if (behaviour.Exit()) {
        QDialog::reject();
    }
}

void CGlintreelDlg::reject() {
    OnCancel();
}

bool CGlintreelDlg::ShowProgress() {
    stop = std::make_unique<StopRequest>();
    progressDialog = std::make_unique<CProgressDlg>(*stop);
    if (!progressDialog->Create()) {
        progressDialog.reset();
        return false;
    }
    // The export keeps the thread: only the progress window takes input meanwhile.
    setEnabled(false);
    return true;
}

ExportResult CGlintreelDlg::RunExport(const ExportSettings& settings, AtomicFile& file) {
    if (!stop) {
        stop = std::make_unique<StopRequest>();
    }
    ProgressReport report(progressDialog ? &progressDialog->Window() : nullptr);
    ProgressTakingInput progress(report);
    DialogMessageSink sink(messages,
                           progressDialog ? static_cast<QWidget*>(progressDialog.get()) : this);
    ExportOptions options;
    options.stop = stop.get();
    return ExportToFile(settings, file, canvas, progress, sink, options);
}

void CGlintreelDlg::CloseProgress() {
    setEnabled(true);
    if (progressDialog) {
        progressDialog->hide();
        progressDialog.reset();
    }
    stop.reset();
}

std::unique_ptr<QMenu> CGlintreelDlg::CreateContextMenu() {
    auto menu = std::make_unique<QMenu>(this);
    QAction* about = menu->addAction(QString::fromLatin1(AboutMenuText));
    connect(about, &QAction::triggered, this, &CGlintreelDlg::ShowAboutBox);
    QAction* siteMaps = menu->addAction(QString::fromLatin1(SiteMapsMenuText));
    connect(siteMaps, &QAction::triggered, this, &CGlintreelDlg::MakeSiteMaps);
    return menu;
}

void CGlintreelDlg::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu = CreateContextMenu();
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

void CGlintreelDlg::MakeSiteMaps() {
    behaviour.MakeSiteMaps(*this, previewWindow && previewWindow->isVisible());
}

bool CGlintreelDlg::AskSite(const SiteSettings& site, const MakeMaps& makeMaps) {
    CSiteMapsDlg ask(this, messages, site, makeMaps);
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
        behaviour.ForgetPreview();
    }
    previewWindow->show();
    previewWindow->raise();
    previewWindow->activateWindow();
    UpdatePreview();
}

void CGlintreelDlg::UpdatePreview() {
    if (previewWindow && previewWindow->isVisible()) {
        PreviewWindowTarget target(*previewWindow);
        behaviour.FollowInPreview(target);
    }
}

}  // namespace glint
