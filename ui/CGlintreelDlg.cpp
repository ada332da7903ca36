// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CGlintreelDlg.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "export/ExportFile.h"
#include "export/ExportName.h"
#include "io/AtomicFile.h"
#include "settings/SettingsStore.h"
#include "ui/AppIcon.h"
#include "ui/CAboutDlg.h"
#include "ui/DataExchange.h"
#include "ui/DialogBuilder.h"
#include "ui/DialogTemplate.h"
#include "ui/PathEditAssist.h"

namespace glint {

namespace {

// Control ids of template 102.
enum DialogItemId {
    CreateGifId = 1,
    ExitId = 2,
    ExportFileId = 1000,
    StartTimeId = 1001,
    EndTimeId = 1002,
    FirstRangeId = 1003,
    SecondRangeId = 1004,
    ThirdRangeId = 1005,
    FirstMapId = 1006,
    SecondMapId = 1007,
    ThirdMapId = 1008,
    PersistenceId = 1009,
    RateId = 1010,
    FrameDelayId = 1011,
    IterationsId = 1012,
    DataDirectoryId = 1013,
    LastFrameDelayId = 1014,
    CommentId = 1015,
    FirstRingsId = 1016,
    SecondRingsId = 1017,
    ThirdRingsId = 1018,
    LabelRingsId = 1019,
    CrosshairsId = 1020,
    MilesId = 1021,
    KilometersId = 1022,
    SmallFileId = 1023,
};

constexpr int UnitsKilometres = 1;

const char* const AboutMenuText = "&About Glintreel...";
const char* const NoExportFileMessage = "No export file name entered.";
const char* const OverwriteQuestion = "Export file already exists, overwrite?";
const char* const NotCreatedMessage = "Export file could not be created.";
const char* const NotWrittenMessage = "Export file could not be written.";

const char* const HelpText =
    "Export file: the GIF file to write; \".gif\" is added when the name has no extension.\n"
    "from, to: the period, as a date, a time or both.\n"
    "Zoom: the map range, with a background bitmap (640 x 480, 16 colours) and the number "
    "of range rings for each range.\n"
    "Persistence: minutes a strike stays on the map. Rate: minutes of data per second of "
    "animation.\n"
    "Pauses count in 1/100 seconds. Iterations: 0 loops for ever, -1 writes no loop "
    "instruction.\n"
    "Small file: every frame after the first holds only the area that changed, for web "
    "pages; the animation looks the same.\n"
    "Data file directory: the folder of the daily strike files.\n"
    "Create GIF writes the animation; Exit stores the settings and ends the program.";

}  // namespace

CGlintreelDlg::CGlintreelDlg(SettingsKeyStore& store, MessageService& messages)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      appIcon(LoadAppIcon()),
      store(store),
      messages(messages) {
    DialogMessageSink sink(messages, nullptr);
    LoadSettings(settings, store, sink);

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
            &CGlintreelDlg::OnMiles);
    connect(DialogItemAs<QRadioButton>(*this, KilometersId), &QRadioButton::clicked, this,
            &CGlintreelDlg::OnKilometers);
    OnInitDialog();
}

CGlintreelDlg::~CGlintreelDlg() = default;

int CGlintreelDlg::DoModal() {
    CentreOnScreen(*this);
    return exec();
}

void CGlintreelDlg::DoDataExchange(DataExchange& exchange) {
    exchange.ExchangeText(CommentId, settings.commentText, MaxCommentLength);
    exchange.ExchangeText(DataDirectoryId, settings.dataDirectory, MaxPathLength);
    exchange.ExchangeText(ExportFileId, settings.exportFile, MaxPathLength);
    exchange.ExchangeInteger(IterationsId, settings.iterations, -1, MaxCount);
    exchange.ExchangeText(FirstMapId, settings.mapFile[0], MaxPathLength);
    exchange.ExchangeText(SecondMapId, settings.mapFile[1], MaxPathLength);
    exchange.ExchangeText(ThirdMapId, settings.mapFile[2], MaxPathLength);
    exchange.ExchangeInteger(PersistenceId, settings.persistenceMinutes, 0, MaxCount);
    exchange.ExchangeInteger(RateId, settings.rateMinutesPerSecond, 1, MaxCount);
    exchange.ExchangeRadio(FirstRangeId, settings.zoom);
    exchange.ExchangeDateTime(StartTimeId, settings.startTime);
    exchange.ExchangeDateTime(EndTimeId, settings.endTime);
    exchange.ExchangeInteger(FrameDelayId, settings.frameDelay, 1, MaxCount);
    exchange.ExchangeInteger(LastFrameDelayId, settings.lastFrameDelay, 1, MaxCount);
    exchange.ExchangeInteger(FirstRingsId, settings.ringCount[0], 0, MaxRingCount);
    exchange.ExchangeInteger(SecondRingsId, settings.ringCount[1], 0, MaxRingCount);
    exchange.ExchangeInteger(ThirdRingsId, settings.ringCount[2], 0, MaxRingCount);
    exchange.ExchangeCheck(CrosshairsId, settings.crosshairs);
    exchange.ExchangeCheck(LabelRingsId, settings.labelRings);
    exchange.ExchangeRadio(MilesId, settings.units);
    exchange.ExchangeCheck(SmallFileId, settings.compact);
}

bool CGlintreelDlg::UpdateData(bool saveAndValidate) {
    DataExchange exchange(
        *this, MainDialogTemplate(),
        saveAndValidate ? ExchangeDirection::FromControls : ExchangeDirection::IntoControls,
        messages, locale);
    DoDataExchange(exchange);
    return !exchange.Failed();
}

void CGlintreelDlg::OnInitDialog() {
    UpdateData(false);
    setWindowIcon(appIcon);
    LabelRangeButtons(settings.units == UnitsKilometres);
    if (auto* exportFile = DialogItem(*this, ExportFileId)) {
        exportFile->setFocus(Qt::OtherFocusReason);
    }
}

void CGlintreelDlg::OnOK() {
    if (exporting || !UpdateData(true)) {
        return;
    }
    if (settings.exportFile.empty()) {
        Message(QString::fromLatin1(NoExportFileMessage), MessageIcon::Stop);
        return;
    }
    settings.exportFile = CompleteExportName(settings.exportFile);
    const std::string path = settings.exportFile;
    if (QFileInfo::exists(QString::fromStdString(path)) &&
        Message(QString::fromLatin1(OverwriteQuestion), MessageIcon::Question,
                MessageButtons::YesNo) != MessageAnswer::Yes) {
        return;
    }
    std::string error;
    const std::unique_ptr<AtomicFile> file = AtomicFile::Create(path, error);
    if (!file) {
        Message(QString::fromLatin1(NotCreatedMessage), MessageIcon::Exclamation);
        return;
    }

    exporting = true;
    showMinimized();
    auto* createButton = DialogItemAs<QPushButton>(*this, CreateGifId);
    progressDialog = std::make_unique<CProgressDlg>();
    const bool progressShown = progressDialog->Create();
    if (progressShown) {
        createButton->setEnabled(false);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);

    DialogProgress progress(progressShown ? progressDialog.get() : nullptr);
    DialogMessageSink sink(messages,
                           progressShown ? static_cast<QWidget*>(progressDialog.get()) : this);
    const ExportResult result = ExportToFile(settings, *file, canvas, progress, sink);

    progressDialog->hide();
    progressDialog.reset();
    showNormal();
    createButton->setEnabled(true);
    QApplication::restoreOverrideCursor();
    exporting = false;

    if (result.outcome == ExportOutcome::NotWritten) {
        Message(QString::fromLatin1(NotWrittenMessage), MessageIcon::Exclamation);
    }
}

void CGlintreelDlg::OnCancel() {
    if (exporting) {
        return;
    }
    // A validation message does not stop the exit: what the exchange left is stored.
    UpdateData(true);
    DialogMessageSink sink(messages, this);
    SaveSettings(settings, store, sink);
    QDialog::reject();
}

void CGlintreelDlg::reject() {
    OnCancel();
}

void CGlintreelDlg::OnMiles() {
    LabelRangeButtons(false);
}

void CGlintreelDlg::OnKilometers() {
    LabelRangeButtons(true);
}

void CGlintreelDlg::LabelRangeButtons(bool kilometres) {
    SetDlgItemText(*this, FirstRangeId, kilometres ? "160 km" : "100 mi");
    SetDlgItemText(*this, SecondRangeId, kilometres ? "320 km" : "200 mi");
    SetDlgItemText(*this, ThirdRangeId, kilometres ? "480 km" : "300 mi");
}

std::unique_ptr<QMenu> CGlintreelDlg::CreateContextMenu() {
    auto menu = std::make_unique<QMenu>(this);
    QAction* about = menu->addAction(QString::fromLatin1(AboutMenuText));
    connect(about, &QAction::triggered, this, &CGlintreelDlg::ShowAboutBox);
    return menu;
}

void CGlintreelDlg::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu = CreateContextMenu();
    menu->exec(event->globalPos());
}

void CGlintreelDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CGlintreelDlg::ShowAboutBox() {
    CAboutDlg about(this);
    about.exec();
}

void CGlintreelDlg::ShowHelp() {
    Message(QString::fromLatin1(HelpText), MessageIcon::Information);
}

MessageAnswer CGlintreelDlg::Message(const QString& text, MessageIcon icon,
                                     MessageButtons buttons) {
    return messages.ShowMessageBox(this, text, icon, buttons);
}

}  // namespace glint
