// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CGlintreelDlg.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "engine/SettingsLimits.h"
#include "export/ExportFile.h"
#include "export/ExportName.h"
#include "export/ExportWarnings.h"
#include "io/AtomicFile.h"
#include "settings/SettingsStore.h"
#include "ui/AppIcon.h"
#include "ui/CAboutDlg.h"
#include "ui/CSiteMapsDlg.h"
#include "ui/DataExchange.h"
#include "ui/DialogBuilder.h"
#include "ui/DialogTemplate.h"
#include "ui/PathEditAssist.h"
#include "ui/SiteMapRun.h"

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
    PreviewId = 1030,
};

// The limits table names the controls the exchange reaches its fields through.
static_assert(Limits.commentText.dialogId == CommentId);
static_assert(Limits.dataDirectory.dialogId == DataDirectoryId);
static_assert(Limits.exportFile.dialogId == ExportFileId);
static_assert(Limits.mapFile[0].dialogId == FirstMapId);
static_assert(Limits.mapFile[1].dialogId == SecondMapId);
static_assert(Limits.mapFile[2].dialogId == ThirdMapId);
static_assert(Limits.iterations.dialogId == IterationsId);
static_assert(Limits.persistenceMinutes.dialogId == PersistenceId);
static_assert(Limits.rateMinutesPerSecond.dialogId == RateId);
static_assert(Limits.frameDelay.dialogId == FrameDelayId);
static_assert(Limits.lastFrameDelay.dialogId == LastFrameDelayId);
static_assert(Limits.ringCount[0].dialogId == FirstRingsId);
static_assert(Limits.ringCount[1].dialogId == SecondRingsId);
static_assert(Limits.ringCount[2].dialogId == ThirdRingsId);

constexpr int UnitsKilometres = 1;

const char* const AboutMenuText = "&About Glintreel...";
const char* const SiteMapsMenuText = "Make maps for my site...";
const char* const NoExportFileMessage = "No export file name entered.";
const char* const OverwriteQuestion = "Export file already exists, overwrite?";
const char* const NotCreatedMessage = "Export file could not be created.";
const char* const NotWrittenMessage = "Export file could not be written.";
const char* const GoOnQuestion = "Create the GIF all the same?";
constexpr int PreviewDelayMs = 150;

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
    "Data file directory: the folder of the daily strike files (MMDDYY.dat); end it with "
    "//year (as in /home/me/archive//year) when the files lie in a folder per year.\n"
    "Dates and times: the short date and time of your language (the date, the time with "
    "seconds, or both), or ISO 8601 as in 2024-07-14 18:00:00. A date alone means midnight.\n"
    "Create GIF writes the animation; Preview shows any frame of it first; Exit stores the "
    "settings and ends the program.";

// Takes a validation message instead of showing it, for the preview's status line.
class KeptMessage : public MessageService {
public:
    MessageAnswer ShowMessageBox(QWidget*, const QString& message, MessageIcon,
                                 MessageButtons) override {
        text = message;
        return MessageAnswer::Ok;
    }
    QString text;
};

}  // namespace

CGlintreelDlg::CGlintreelDlg(SettingsKeyStore& keyStore, MessageService& messageService)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      appIcon(LoadAppIcon()),
      store(keyStore),
      messages(messageService) {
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
    connect(DialogItemAs<QPushButton>(*this, PreviewId), &QPushButton::clicked, this,
            &CGlintreelDlg::ShowPreview);
    OnInitDialog();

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

// The order decides which refusal is shown first.
void CGlintreelDlg::DoDataExchange(DataExchange& exchange, ExportSettings& record) {
    exchange.ExchangeText(Limits.commentText, record.commentText);
    exchange.ExchangeText(Limits.dataDirectory, record.dataDirectory);
    exchange.ExchangeText(Limits.exportFile, record.exportFile);
    exchange.ExchangeInteger(Limits.iterations, record.iterations);
    exchange.ExchangeText(Limits.mapFile[0], record.mapFile[0]);
    exchange.ExchangeText(Limits.mapFile[1], record.mapFile[1]);
    exchange.ExchangeText(Limits.mapFile[2], record.mapFile[2]);
    exchange.ExchangeInteger(Limits.persistenceMinutes, record.persistenceMinutes);
    exchange.ExchangeInteger(Limits.rateMinutesPerSecond, record.rateMinutesPerSecond);
    exchange.ExchangeRadio(FirstRangeId, record.zoom);
    exchange.ExchangeDateTime(StartTimeId, record.startTime);
    exchange.ExchangeDateTime(EndTimeId, record.endTime);
    exchange.ExchangeInteger(Limits.frameDelay, record.frameDelay);
    exchange.ExchangeInteger(Limits.lastFrameDelay, record.lastFrameDelay);
    exchange.ExchangeInteger(Limits.ringCount[0], record.ringCount[0]);
    exchange.ExchangeInteger(Limits.ringCount[1], record.ringCount[1]);
    exchange.ExchangeInteger(Limits.ringCount[2], record.ringCount[2]);
    exchange.ExchangeCheck(CrosshairsId, record.crosshairs);
    exchange.ExchangeCheck(LabelRingsId, record.labelRings);
    exchange.ExchangeRadio(MilesId, record.units);
    exchange.ExchangeCheck(SmallFileId, record.compact);
}

bool CGlintreelDlg::UpdateData(bool saveAndValidate) {
    DataExchange exchange(
        *this, MainDialogTemplate(),
        saveAndValidate ? ExchangeDirection::FromControls : ExchangeDirection::IntoControls,
        messages, locale);
    DoDataExchange(exchange, settings);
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
    if (!ConfirmWarnings()) {
        return;
    }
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
    if (ExportMinimised(*file).outcome == ExportOutcome::NotWritten) {
        Message(QString::fromLatin1(NotWrittenMessage), MessageIcon::Exclamation);
    } else {
        ReportExport(path);
    }
}

// The dialog waits minimised while the progress window shows the export, then comes back as
// it was.
ExportResult CGlintreelDlg::ExportMinimised(AtomicFile& file) {
    // Disabling "Create GIF" moves the focus on; it comes back after the export.
    const QPointer<QWidget> focused = focusWidget();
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
    const ExportResult result = ExportToFile(settings, file, canvas, progress, sink);

    progressDialog->hide();
    progressDialog.reset();
    showNormal();
    createButton->setEnabled(true);
    createButton->setDefault(true);
    activateWindow();
    if (focused) {
        focused->setFocus(Qt::OtherFocusReason);
    }
    QApplication::restoreOverrideCursor();
    exporting = false;
    return result;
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
        ShowHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CGlintreelDlg::ShowAboutBox() {
    CAboutDlg about(this);
    about.exec();
}

void CGlintreelDlg::MakeSiteMaps() {
    // Say what to install before asking for the site.
    if (const std::string missing = FindMissingMapData(SiteMapRequest{}); !missing.empty()) {
        Message(QString::fromStdString(missing), MessageIcon::Exclamation);
        return;
    }
    CSiteMapsDlg ask(this, messages);
    if (ask.exec() != QDialog::Accepted) {
        return;
    }
    std::vector<std::string> written;
    if (const std::string error = RunSiteMaps(this, ask.Request(), ask.Folder(), written);
        !error.empty()) {
        Message(QString::fromStdString(error), MessageIcon::Stop);
        return;
    }
    const int mapIds[RangeCount] = {FirstMapId, SecondMapId, ThirdMapId};
    for (size_t zoom = 0; zoom < written.size() && zoom < RangeCount; ++zoom) {
        SetDlgItemText(*this, mapIds[zoom], QString::fromStdString(written[zoom]));
    }
    // An open preview follows the fields; the 100 mi range shows the closest of the new maps.
    if (previewWindow && previewWindow->isVisible()) {
        if (auto* range = DialogItemAs<QRadioButton>(*this, FirstRangeId)) {
            range->setChecked(true);
        }
    }
}

void CGlintreelDlg::ShowHelp() {
    Message(QString::fromLatin1(HelpText), MessageIcon::Information);
}

// One box for every warning; the map warning is given once per map file.
bool CGlintreelDlg::ConfirmWarnings() {
    QStringList texts;
    std::vector<std::string> maps;
    for (const ExportWarning& warning : CheckExportSettings(settings)) {
        if (warning.kind == ExportWarningKind::MapFixedColours) {
            const std::string& map = settings.mapFile[static_cast<size_t>(settings.zoom)];
            if (warnedMaps.contains(map)) {
                continue;
            }
            maps.push_back(map);
        }
        texts.append(QString::fromStdString(warning.text));
    }
    if (texts.isEmpty()) {
        return true;
    }
    warnedMaps.insert(maps.begin(), maps.end());
    texts.append(QString::fromLatin1(GoOnQuestion));
    return Message(texts.join(QStringLiteral("\n\n")), MessageIcon::Exclamation,
                   MessageButtons::YesNo) == MessageAnswer::Yes;
}

// Where the file went and how big it is, in the title bar until the next export.
void CGlintreelDlg::ReportExport(const std::string& path) {
    const QFileInfo file(QString::fromStdString(path));
    setWindowTitle(QStringLiteral("%1 - %2 written, %3")
                       .arg(QString::fromLatin1(MainDialogTemplate().caption),
                            QDir::toNativeSeparators(file.absoluteFilePath()),
                            locale.formattedDataSize(file.size())));
}

void CGlintreelDlg::ShowPreview() {
    if (!previewWindow) {
        previewWindow = new CPreviewDlg(this, locale);
        previewWindow->setWindowIcon(appIcon);
        previewed.reset();
    }
    previewWindow->show();
    previewWindow->raise();
    previewWindow->activateWindow();
    UpdatePreview();
}

// The fields as they stand, read without a message box; an invalid one is named in the
// preview's status line.
void CGlintreelDlg::UpdatePreview() {
    if (!previewWindow || !previewWindow->isVisible()) {
        return;
    }
    ExportSettings shown = settings;
    KeptMessage problem;
    DataExchange exchange(*this, MainDialogTemplate(), ExchangeDirection::Probe, problem, locale);
    DoDataExchange(exchange, shown);
    if (exchange.Failed()) {
        previewed.reset();
        const QString label =
            QString::fromLatin1(ControlLabel(MainDialogTemplate(), exchange.FailedId()));
        previewWindow->ShowProblem((label + QLatin1Char(' ') + problem.text).trimmed());
        return;
    }
    if (shown != previewed) {
        previewWindow->SetSettings(shown);
        previewed = shown;
    }
}

MessageAnswer CGlintreelDlg::Message(const QString& text, MessageIcon icon,
                                     MessageButtons buttons) {
    return messages.ShowMessageBox(this, text, icon, buttons);
}

}  // namespace glint
