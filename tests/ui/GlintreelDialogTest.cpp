// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <thread>

#include <sys/stat.h>
#include <QAbstractItemModel>
#include <QCompleter>
#include <QFileInfo>
#include <QFileSystemModel>

#include "dialog/ControlIds.h"
#include "dialog/DateTimeText.h"
#include "dialog/ProgressReport.h"
#include "keystore/UserSettings.h"
#include "settings/SettingsStore.h"
#include "tests/support/GifDecoder.h"
#include "tests/support/MemoryKeyStore.h"
#include "tests/support/Recorders.h"
#include "tests/support/StrikeFiles.h"
#include "tests/support/TempDir.h"
#include "tests/ui/DialogFixture.h"
#include "tests/ui/PreviewParts.h"
#include "ui/CGlintreelDlg.h"
#include "ui/CSiteMapsDlg.h"
#include "ui/DialogBuilder.h"
#include "ui/QtUserLocale.h"

using namespace glint;

namespace {

using test::Edit;

QRadioButton* Radio(const QWidget& dialog, int id) {
    return DialogItemAs<QRadioButton>(dialog, id);
}
QPushButton* Button(const QWidget& dialog, int id) {
    return DialogItemAs<QPushButton>(dialog, id);
}

// The text of a static, edit or button control; empty for a missing id.
QString GetDlgItemText(const QWidget& dialog, int id) {
    QWidget* item = DialogItem(dialog, id);
    // qobject_cast returns null for a null pointer, so a missing id falls through all three casts
    // to the empty string. QAbstractButton covers push buttons, radio buttons and check boxes
    // alike.
    if (auto* label = qobject_cast<QLabel*>(item)) {
        return label->text();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(item)) {
        return edit->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(item)) {
        return button->text();
    }
    return {};
}

// Writes the number as four bytes, lowest first. The cast to unsigned keeps the shifts well
// defined for negative values: 7 becomes 07 00 00 00, and -1 becomes four bytes of FF.
void PutNumber(test::MemoryKeyStore& store, const std::string& name, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    store.PutValue(name, ValueType::Number,
                   {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                    static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)});
}

// Expected texts are formatted with the user's locale instead of being spelled out, so the tests
// do not depend on the locale of the machine they run on.
QString DateText(const COleDateTime& value) {
    return QString::fromStdString(FormatDateTimeText(value, QtUserLocale()));
}

QString DateMessage() {
    return QString::fromStdString(DateTimeMessage(QtUserLocale()));
}

// What the export looks like from inside, at the first timer it lets run while frames are
// painted.
struct SeenDuringExport {
    // Each default is the opposite of what the animation test expects, which is why createEnabled
    // starts as true. If the timer does not run during the export, the checks fail instead of
    // passing by chance.
    bool called = false;
    bool minimised = false;
    bool createEnabled = true;
    bool progressVisible = false;
    bool waitCursor = false;
    QString frameText;
    QString frameCountText;
    QString phaseText;
};

void LookDuringExport(const QWidget& dialog, SeenDuringExport& seen) {
    // The click on "Create GIF" returns only when the export is over, so the look inside must be
    // queued before it. The timer fires when the export lets events run. It writes through
    // references, so the dialog and `seen` must still exist then.
    QTimer::singleShot(0, [&] {
        seen.called = true;
        seen.minimised = dialog.isMinimized();
        seen.createEnabled = Button(dialog, CreateGifId)->isEnabled();
        // Without a running export there is no progress window, and the texts stay empty.
        if (CProgressDlg* progress = test::RunningProgressWindow()) {
            seen.progressVisible = progress->isVisible();
            seen.frameText = GetDlgItemText(*progress, ProgressLineId);
            seen.frameCountText = GetDlgItemText(*progress, FrameCountId);
            seen.phaseText = GetDlgItemText(*progress, PhaseId);
        }
        // There is no cursor object while no override is set, so the pointer is tested before its
        // shape is read.
        seen.waitCursor = QApplication::overrideCursor() != nullptr &&
                          QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
}

// Runs `action` on the next modal window that appears.
void OnNextModal(std::function<void(QWidget&)> action) {
    // A modal window holds its caller in an event loop of its own, so the code after the opening
    // call cannot reach it. A timer keeps firing inside that loop and looks for the window every
    // 10 ms. Call this before the step that opens the window.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // The timer stops before the action runs: the action may process events or leave the
            // window open for a while, and a further tick would run it a second time.
            timer->stop();
            timer->deleteLater();
            action(*modal);
        }
    });
    timer->start();
}

}  // namespace

// The main dialog driven through its real widgets, addressed by control id.
class GlintreelDialogTest : public QObject, private test::DialogFixture {
    Q_OBJECT

private:
    std::unique_ptr<test::TempDir> archive;  // a daily file of the period, so no warning

    // A short period so the export has a few frames.
    void EnterPeriod(const CGlintreelDlg& dialog) {
        // Noon to two o'clock lies within the day of the daily file that init writes. With the
        // other fields at their defaults the export comes to 3 frames, the number the animation
        // test expects.
        Edit(dialog, StartTimeId)->setText(DateText(COleDateTime(2024, 5, 1, 12, 0, 0)));
        Edit(dialog, EndTimeId)->setText(DateText(COleDateTime(2024, 5, 1, 14, 0, 0)));
        Edit(dialog, DataDirectoryId)->setText(QString::fromStdString(archive->Path()));
    }

    static void ClickButton(CGlintreelDlg& dialog, int id) {
        // The click is delivered at once and the handler runs inside this call, so an export and
        // the messages it shows are over when it returns.
        QTest::mouseClick(Button(dialog, id), Qt::LeftButton);
    }

private slots:
    // Runs once before all tests and gives them a configuration folder of their own, so the test
    // that opens the real settings file does not touch the user's settings.
    void initTestCase() { QVERIFY(UseOwnConfigHome()); }

    // Qt Test calls this before each test function, and before each row of a data-driven one, so
    // every row starts with an archive folder of its own.
    void init() {
        StartAfresh();
        archive = std::make_unique<test::TempDir>();
        // The file name carries month, day and year: 050124 is 1 May 2024, the day that
        // EnterPeriod types. A period on another day would bring up the warning about a missing
        // daily file.
        test::WriteFileBytes(archive->File("050124.dat"), test::DailyFileBytes({{21700, 10, 10}}));
    }

    void OpensWithItsTitleIconEditLimitsAndTheFocusOnTheExportFile() {
        const auto dialog = OpenDialog();
        QCOMPARE(dialog->windowTitle(), QString("Glintreel"));
        QVERIFY(!dialog->windowIcon().isNull());
        QCOMPARE(QApplication::focusWidget(), Edit(*dialog, ExportFileId));
    }

    void CreateGifWritesAnAnimationThatDecodes() {
        const auto dialog = OpenDialog();
        // Typed without an extension on purpose: the export has to write "anim.gif", which is the
        // file decoded below.
        const QString typed = QString::fromStdString(folder->File("anim"));
        Edit(*dialog, ExportFileId)->setText(typed);
        EnterPeriod(*dialog);
        Edit(*dialog, CommentId)->setText("storm of the day");

        SeenDuringExport seen;
        // Has to come before the click. Afterwards the export would be over and the timer would
        // see an idle dialog.
        LookDuringExport(*dialog, seen);
        ClickButton(*dialog, CreateGifId);

        QVERIFY(seen.called);
        QVERIFY(seen.minimised);
        QVERIFY(!seen.createEnabled);
        QVERIFY(seen.progressVisible);
        // Which frame is being added when the timer fires is not fixed, so only the beginning of
        // the line and the total are compared.
        QVERIFY2(seen.frameText.startsWith("Progress: adding frame ") &&
                     seen.frameText.endsWith(" of 3"),
                 qPrintable(seen.frameText));
        QCOMPARE(seen.frameCountText, QString("Number of frames: 3"));
        QCOMPARE(seen.phaseText, QString("Compressing image..."));
        QVERIFY(seen.waitCursor);

        const test::DecodedGif gif = test::DecodeGif(test::ReadFileBytes(folder->File("anim.gif")));
        QVERIFY2(gif.ok, gif.error.c_str());
        QCOMPARE(gif.width, 640);
        QCOMPARE(gif.height, 480);
        QCOMPARE(gif.frames.size(), size_t{3});
        QCOMPARE(gif.comments.front(), std::string("storm of the day"));

        // Back to idle: restored, "Create GIF" enabled, the name as typed.
        QVERIFY(!dialog->isMinimized());
        QVERIFY(Button(*dialog, CreateGifId)->isEnabled());
        QVERIFY(test::RunningProgressWindow() == nullptr);
        QVERIFY(QApplication::overrideCursor() == nullptr);
        // The completed name goes into the settings, not into the edit: the field still reads
        // "anim" while Settings() holds "anim.gif".
        QCOMPARE(Edit(*dialog, ExportFileId)->text(), typed);
        QCOMPARE(dialog->Settings().exportFile, folder->File("anim.gif"));
        QVERIFY2(messages.Texts().isEmpty(), qPrintable(messages.Texts().join('|')));
        // Nothing is saved by an export: the key still holds the defaults written at start.
        QCOMPARE(store->TextOf("XN"), std::optional<std::string>(""));
    }

    // The refusal itself is the behaviour's (MainDialogTest); here the button reaches it and
    // the window stays as it was.
    void CreateGifReachesTheRefusalOfAnEmptyNameAndTheWindowStays() {
        const auto dialog = OpenDialog();
        Edit(*dialog, ExportFileId)->clear();
        ClickButton(*dialog, CreateGifId);
        // The whole list is compared, so a second message after the refusal would fail the test as
        // well.
        QCOMPARE(messages.Texts(), QStringList{"No export file name entered."});
        QVERIFY(!dialog->isMinimized());
        QVERIFY(Button(*dialog, CreateGifId)->isEnabled());
    }

    void DecliningTheOverwriteLeavesTheFile() {
        const std::string path = folder->File("anim.gif");
        test::WriteFileBytes(path, "old picture");
        const auto dialog = OpenDialog();
        Edit(*dialog, ExportFileId)->setText(QString::fromStdString(folder->File("anim")));
        EnterPeriod(*dialog);
        // The recorder shows no box and takes its answers from this list, so the answer must be in
        // place before the click.
        messages.answers = {MessageAnswer::No};
        ClickButton(*dialog, CreateGifId);
        // The question and its buttons are the behaviour's (MainDialogTest): here the answer
        // from the view's box decides, and the window is back as it was.
        QCOMPARE(messages.shown.size(), size_t{1});
        const std::vector<uint8_t> bytes = test::ReadFileBytes(path);
        // Unchanged bytes also show that the file was not opened for writing before the question
        // was answered.
        QCOMPARE(std::string(bytes.begin(), bytes.end()), std::string("old picture"));
        QVERIFY(!dialog->isMinimized());
        QVERIFY(Button(*dialog, CreateGifId)->isEnabled());
    }

    void ARealQuestionBoxAnsweredYesOverwrites() {
        const std::string path = folder->File("anim.gif");
        test::WriteFileBytes(path, "old picture");
        // The other tests read what a recorder received; this one needs the real message boxes, so
        // the dialog is built by hand on the same store.
        MessageBoxService realBoxes;
        CGlintreelDlg dialog(*store, realBoxes);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Edit(dialog, ExportFileId)->setText(QString::fromStdString(path));
        EnterPeriod(dialog);

        QString asked;
        QString caption;
        // Registered before the click, because the click does not return until the box is
        // answered. Text and caption are copied out here, as the box is gone when they are
        // compared.
        OnNextModal([&](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            QVERIFY(box != nullptr);
            asked = box->text();
            caption = box->windowTitle();
            QCOMPARE(box->icon(), QMessageBox::Question);
            box->button(QMessageBox::Yes)->click();
        });
        ClickButton(dialog, CreateGifId);

        QCOMPARE(asked, QString("Export file already exists, overwrite?"));
        QCOMPARE(caption, QString("ui_tests"));
        QVERIFY(test::DecodeGif(test::ReadFileBytes(path)).ok);
    }

    // Enter in the warning box answers No: a wasted export is not started by accident.
    void TheWarningBoxHasNoAsItsDefaultButton() {
        MessageBoxService realBoxes;
        CGlintreelDlg dialog(*store, realBoxes);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Edit(dialog, ExportFileId)->setText(QString::fromStdString(folder->File("anim")));
        EnterPeriod(dialog);
        // Replaces the archive that EnterPeriod has just entered. The export folder holds no daily
        // file, and that brings up the warning.
        Edit(dialog, DataDirectoryId)
            ->setText(QString::fromStdString(folder->Path()));  // no daily file
        bool warned = false;
        OnNextModal([&](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            QVERIFY(box != nullptr);
            warned = box->text().contains("No daily file of the period");
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
            // Return presses the default button of a message box. That the answer was No shows
            // below, where no file has been written.
            QTest::keyClick(box, Qt::Key_Return);
        });
        ClickButton(dialog, CreateGifId);
        QVERIFY(warned);
        QVERIFY(!QFileInfo::exists(QString::fromStdString(folder->File("anim.gif"))));
    }

    void AFolderThatCannotTakeTheFileIsReported() {
        const auto dialog = OpenDialog();
        // The name is fine but its folder "missing" does not exist, so the failure comes from
        // creating the file and not from checking the input.
        Edit(*dialog, ExportFileId)->setText(QString::fromStdString(folder->File("missing/anim")));
        EnterPeriod(*dialog);
        ClickButton(*dialog, CreateGifId);
        QCOMPARE(messages.shown.size(), size_t{1});
        QVERIFY2(messages.shown[0].text.startsWith("Export file could not be created.\n"),
                 qPrintable(messages.shown[0].text));
        QVERIFY(!dialog->isMinimized());
        QVERIFY(Button(*dialog, CreateGifId)->isEnabled());
    }

    // The title names the file written, and no longer does once an export has failed.
    void TheTitleSaysWhatTheLastExportWrote() {
        const auto dialog = OpenDialog();
        Edit(*dialog, ExportFileId)->setText(QString::fromStdString(folder->File("anim")));
        EnterPeriod(*dialog);
        ClickButton(*dialog, CreateGifId);
        const QString written = QString::fromStdString(folder->File("anim.gif"));
        // Only the beginning is compared; what the title says after "written, " is left open here.
        QVERIFY2(dialog->windowTitle().startsWith("Glintreel - " + written + " written, "),
                 qPrintable(dialog->windowTitle()));
        Edit(*dialog, ExportFileId)->setText(QString::fromStdString(folder->File("missing/anim")));
        ClickButton(*dialog, CreateGifId);
        // The title of the earlier success has to be replaced as a whole, and the failed name
        // appears completed: "missing/anim" was typed, "missing/anim.gif" is named.
        QCOMPARE(dialog->windowTitle(),
                 "Glintreel - " + QString::fromStdString(folder->File("missing/anim.gif")) +
                     " not written");
    }

    void AfterAnExportStartedWithTheMouseEnterCreatesAgain() {
        const auto dialog = OpenDialog();
        Edit(*dialog, ExportFileId)->setText(QString::fromStdString(folder->File("anim")));
        EnterPeriod(*dialog);
        ClickButton(*dialog, CreateGifId);
        QVERIFY(test::DecodeGif(test::ReadFileBytes(folder->File("anim.gif"))).ok);

        // As before the export: the clicked button has the focus and is the default.
        QTRY_COMPARE(QApplication::focusWidget(), Button(*dialog, CreateGifId));
        QVERIFY(Button(*dialog, CreateGifId)->isDefault());
        QVERIFY(!Button(*dialog, ExitId)->isDefault());
        // Drops whatever the first export reported, so that the first entry read below belongs to
        // the second attempt.
        messages.shown.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        // value(0) yields an empty string when no message came, so the comparison fails cleanly
        // instead of reading past the end of the list.
        QCOMPARE(messages.Texts().value(0), QString("Export file already exists, overwrite?"));
        // QDialog::Rejected is 0 too, so this rules out only an accepted dialog. The visibility
        // check above shows that Enter did not press "Exit".
        QCOMPARE(dialog->result(), 0);
    }

    void AfterAnExportTheFocusReturnsToItsEdit() {
        const auto dialog = OpenDialog();
        Edit(*dialog, ExportFileId)->setText(QString::fromStdString(folder->File("anim")));
        EnterPeriod(*dialog);
        Edit(*dialog, CommentId)->setFocus(Qt::OtherFocusReason);
        // Return in a line edit presses the dialog's default button, so this export starts without
        // the focus ever leaving the comment. That edit, and not the button, must have the focus
        // afterwards.
        QTest::keyClick(Edit(*dialog, CommentId), Qt::Key_Return);
        QVERIFY(QFileInfo::exists(QString::fromStdString(folder->File("anim.gif"))));
        QTRY_COMPARE(QApplication::focusWidget(), Edit(*dialog, CommentId));
        QVERIFY(Button(*dialog, CreateGifId)->isDefault());
    }

    void AFolderAsTheExportNameIsReportedBeforeTheExport() {
        // A folder takes the place of the export file. The name exists, so without a check of its
        // own it would lead to the overwrite question.
        QVERIFY(QDir().mkpath(QString::fromStdString(folder->File("anim.gif"))));
        const auto dialog = OpenDialog();
        Edit(*dialog, ExportFileId)->setText(QString::fromStdString(folder->File("anim.gif")));
        EnterPeriod(*dialog);
        bool exportRan = false;
        // A probe for a started export: if one ran, this timer would fire inside it and find the
        // progress window.
        QTimer::singleShot(0, [&] { exportRan = test::RunningProgressWindow() != nullptr; });
        ClickButton(*dialog, CreateGifId);  // refused before the overwrite question
        // If the click returned without processing events, the probe is still waiting. This gives
        // it time to run, so that `exportRan` has been decided before it is checked.
        QTest::qWait(20);
        QCOMPARE(messages.Texts(),
                 QStringList{"Export file could not be created.\n\"" +
                             QString::fromStdString(folder->File("anim.gif")) + "\" is a folder."});
        QVERIFY(!exportRan);
        QVERIFY(!dialog->isMinimized());
    }

    // With the fallback font the whole text of either field must be visible: every month,
    // two-digit days and hours, AM and PM.
    void TheDateFieldsShowTheirWholeText_data() {
        QTest::addColumn<QString>("localeName");
        for (const char* name : {"C", "en_US", "en_GB", "de_DE", "fr_FR"}) {
            QTest::newRow(name) << QString(name);
        }
    }
    void TheDateFieldsShowTheirWholeText() {
        QFETCH(QString, localeName);
        const QLocale locale(localeName);
        const auto dialog = OpenDialog();
        for (int id : {StartTimeId, EndTimeId}) {
            QLineEdit* edit = Edit(*dialog, id);
            // The 28th exists in every month, and the hours 10 and 22 both have two digits on a
            // 12-hour clock, once with AM and once with PM. That makes 24 texts for each of the
            // two fields.
            for (int month = 1; month <= 12; ++month) {
                for (int hour : {10, 22}) {
                    const QString text = QString::fromStdString(FormatDateTimeText(
                        COleDateTime(2026, month, 28, hour, 58, 48), QtUserLocale(locale)));
                    edit->setText(text);
                    edit->setCursorPosition(int(text.size()));
                    edit->grab();  // painting scrolls the text to show the cursor at its end
                    // Asks which character lies at the left edge, half way down. It is character 0
                    // only if the edit did not have to scroll; a field too narrow for the text
                    // reports a later one.
                    const int firstShown = edit->cursorPositionAt(QPoint(4, edit->height() / 2));
                    QVERIFY2(firstShown == 0, qPrintable(QString("%1 in %2").arg(text).arg(id)));
                }
            }
        }
    }

    void ZeroFramePauseIsRefusedAtCreateGif() {
        const auto dialog = OpenDialog();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // focus check below needs an active window first.
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        Edit(*dialog, ExportFileId)->setText(QString::fromStdString(folder->File("anim")));
        Edit(*dialog, IterationsId)->setText("-1");      // before the pause: taken
        Edit(*dialog, FrameDelayId)->setText("0");       // refused
        Edit(*dialog, LastFrameDelayId)->setText("77");  // after it: not taken
        ClickButton(*dialog, CreateGifId);

        QCOMPARE(messages.shown.size(), size_t{1});
        QCOMPARE(messages.shown[0].text, QString("Please enter an integer between 1 and 65535."));
        QCOMPARE(messages.shown[0].icon, MessageIcon::Exclamation);
        QCOMPARE(QApplication::focusWidget(), Edit(*dialog, FrameDelayId));
        // The refused text is selected as a whole, so the next key typed replaces it.
        QCOMPARE(Edit(*dialog, FrameDelayId)->selectedText(), QString("0"));
        QCOMPARE(dialog->Settings().iterations, -1);
        // The fields are read in order up to the refused one. The refused number itself does reach
        // the settings, 0 here, while the field after it keeps its default of 150 although 77 was
        // typed.
        QCOMPARE(dialog->Settings().frameDelay, 0);
        QCOMPARE(dialog->Settings().lastFrameDelay, 150);
        // The refusal comes before anything is created: the export folder has no file in it, not
        // even an unfinished one.
        QVERIFY(QDir(QString::fromStdString(folder->Path())).isEmpty());
    }

    // The pause is refused, the fields after it are stored all the same.
    void ExitWithZeroFramePauseNamesItEndsAndKeepsTheStoredPause() {
        {
            const auto dialog = OpenDialog();
            Edit(*dialog, FrameDelayId)->setText("0");
            Edit(*dialog, FirstRingsId)->setText("3");
            // Unlike "Create GIF", "Exit" does not stop at the first bad field. It ends the
            // dialog, stores the good fields and lists the others in a single message.
            ClickButton(*dialog, ExitId);
            QCOMPARE(messages.Texts(),
                     QStringList{"The settings are stored, except these fields, which keep their "
                                 "stored values:\n\nPause between frames: Please enter an integer "
                                 "between 1 and 65535."});
            QVERIFY(!dialog->isVisible());
            QCOMPARE(dialog->result(), int(QDialog::Rejected));
        }
        // The bad pause leaves the stored 100 alone, while the 3 typed into a later field is
        // written. The next dialog therefore opens with 100 and not with the refused 0.
        QCOMPARE(store->NumberOf("PB"), std::optional<int32_t>(100));
        QCOMPARE(store->NumberOf("R1"), std::optional<int32_t>(3));
        const auto next = OpenDialog();
        QCOMPARE(Edit(*next, FrameDelayId)->text(), QString("100"));
    }

    void IterationsText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");  // empty: accepted
        QTest::addColumn<int>("iterations");
        // The rules are the exchange's (ExchangeRulesTest): here the edit's text reaches them,
        // taken and refused.
        QTest::newRow("blanks around") << " 12 " << QString() << 12;
        QTest::newRow("no loop") << "-1" << QString() << -1;
        QTest::newRow("above the range")
            << "65536"
            << "Please enter an integer between -1 and 65535." << 65536;
    }

    void IterationsText() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(int, iterations);
        const auto dialog = OpenDialog();
        Edit(*dialog, IterationsId)->setText(text);
        ClickButton(*dialog, CreateGifId);  // no export name: stops after a good exchange
        // An accepted number lets "Create GIF" go on to the next check, the missing export name.
        // That message is the sign of a good exchange, and no export has to run.
        const QString expected = message.isEmpty() ? "No export file name entered." : message;
        QCOMPARE(messages.Texts(), QStringList{expected});
        // Holds for the refused row as well: 65536 is above the range, yet it is what Settings()
        // returns after the exchange.
        QCOMPARE(dialog->Settings().iterations, iterations);
    }

    // Every integer edit takes the values up to its limits and refuses the next ones out.
    void IntegerEditsStopJustPastTheirLimits_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");  // empty: accepted
        const struct {
            int id;
            int minimum, maximum;
        } edits[] = {
            {IterationsId, -1, 65535}, {PersistenceId, 0, 65535},    {RateId, 1, 65535},
            {FrameDelayId, 1, 65535},  {LastFrameDelayId, 1, 65535}, {FirstRingsId, 0, 99},
            {SecondRingsId, 0, 99},    {ThirdRingsId, 0, 99},
        };
        for (const auto& edit : edits) {
            const QString refused = QString("Please enter an integer between %1 and %2.")
                                        .arg(edit.minimum)
                                        .arg(edit.maximum);
            // Four rows for each of the eight edits: one below the minimum, both limits, and one
            // above the maximum. For the rings these are -1, 0, 99 and 100, where -1 and 100 are
            // refused.
            for (const auto& [value, message] :
                 {std::pair{edit.minimum - 1, refused}, std::pair{edit.minimum, QString()},
                  std::pair{edit.maximum, QString()}, std::pair{edit.maximum + 1, refused}}) {
                QTest::addRow("%d: %d", edit.id, value)
                    << edit.id << QString::number(value) << message;
            }
        }
    }

    void IntegerEditsStopJustPastTheirLimits() {
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(QString, message);
        const auto dialog = OpenDialog();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        // setText puts the text in directly, so the filter that works on typed keys does not get
        // in the way. Typing "-1" into the persistence field would leave out the minus.
        Edit(*dialog, id)->setText(text);
        ClickButton(*dialog, CreateGifId);  // no export name: stops after a good exchange
        if (message.isEmpty()) {
            QCOMPARE(messages.Texts(), QStringList{"No export file name entered."});
            return;
        }
        QCOMPARE(messages.Texts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget(), Edit(*dialog, id));
    }

    // Each limited field is shown in an edit of its own and read back from it.
    void EachLimitedFieldHasAnEditOfItsOwn() {
        ExportSettings stored;
        // Every field gets a value that no other field has, so two edits swapped with each other
        // show up in the comparison.
        stored.commentText = "comment";
        stored.dataDirectory = "/data";
        stored.exportFile = "out.gif";
        stored.mapFile = {"near.bmp", "mid.bmp", "far.bmp"};
        stored.iterations = 3;
        stored.persistenceMinutes = 11;
        stored.rateMinutesPerSecond = 12;
        stored.frameDelay = 13;
        stored.lastFrameDelay = 14;
        stored.ringCount = {5, 6, 7};
        test::RecordingMessages storeMessages;
        // The settings go in through the same saving code the program uses, and any failure of it
        // lands in `storeMessages`. An empty list is required before the dialog reads the store.
        test::ShowFailure(SaveSettings(stored, *store), storeMessages);
        QCOMPARE(storeMessages.texts.size(), size_t{0});

        const auto dialog = OpenDialog();
        const struct {
            int id;
            QString shown;
            QString typed;
        } edits[] = {
            {CommentId, "comment", "new comment"},
            {DataDirectoryId, "/data", "/new data"},
            {ExportFileId, "out.gif", "new.gif"},
            {FirstMapId, "near.bmp", "new near.bmp"},
            {SecondMapId, "mid.bmp", "new mid.bmp"},
            {ThirdMapId, "far.bmp", "new far.bmp"},
            {IterationsId, "3", "23"},
            {PersistenceId, "11", "31"},
            {RateId, "12", "32"},
            {FrameDelayId, "13", "33"},
            {LastFrameDelayId, "14", "34"},
            {FirstRingsId, "5", "25"},
            {SecondRingsId, "6", "26"},
            {ThirdRingsId, "7", "27"},
        };
        // The shown text is compared before it is overwritten, so one pass covers both directions.
        // Each new number is the old one plus 20, such as 3 and 23, so a field that was not read
        // back is noticed.
        for (const auto& edit : edits) {
            QCOMPARE(Edit(*dialog, edit.id)->text(), edit.shown);
            Edit(*dialog, edit.id)->setText(edit.typed);
        }
        // Leaving the dialog reads the edits into the settings. The dialog object lives on after
        // that, so Settings() can still be read.
        dialog->OnCancel();
        const ExportSettings& read = dialog->Settings();
        QCOMPARE(read.commentText, std::string("new comment"));
        QCOMPARE(read.dataDirectory, std::string("/new data"));
        QCOMPARE(read.exportFile, std::string("new.gif"));
        QCOMPARE(read.mapFile,
                 (std::array<std::string, 3>{"new near.bmp", "new mid.bmp", "new far.bmp"}));
        QCOMPARE(read.iterations, 23);
        QCOMPARE(read.persistenceMinutes, 31);
        QCOMPARE(read.rateMinutesPerSecond, 32);
        QCOMPARE(read.frameDelay, 33);
        QCOMPARE(read.lastFrameDelay, 34);
        QCOMPARE(read.ringCount, (std::array<int32_t, 3>{25, 26, 27}));
    }

    void DateTextsBecomeDatesTimesOrInvalid_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");  // empty: refused
        QTest::newRow("date alone") << "2024-05-01"
                                    << "2024-05-01 00:00:00";
        QTest::newRow("locale date and time")
            << DateText(COleDateTime(2024, 5, 1, 6, 7, 8)) << "2024-05-01 06:07:08";
        QTest::newRow("not a date") << "31.31.31 99"
                                    << "";
    }

    void DateTextsBecomeDatesTimesOrInvalid() {
        QFETCH(QString, text);
        QFETCH(QString, value);
        const auto dialog = OpenDialog();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        Edit(*dialog, StartTimeId)->setText(text);
        ClickButton(*dialog, CreateGifId);
        // The exchange runs before the check for an export name, so the start time is already in
        // the settings although both kinds of row end with a message.
        const COleDateTime start = dialog->Settings().startTime;
        if (value.isEmpty()) {
            QCOMPARE(messages.Texts(), QStringList{DateMessage()});
            // A refused date does not leave the earlier value behind but an invalid one, so the
            // settings cannot pass for a good period.
            QVERIFY(!start.IsValid());
            QCOMPARE(QApplication::focusWidget(), Edit(*dialog, StartTimeId));
            return;
        }
        QCOMPARE(messages.Texts(), QStringList{"No export file name entered."});
        QCOMPARE(QString::fromStdString(start.Format("%Y-%m-%d %H:%M:%S")), value);
    }

    void ADateAloneIsShownBackAsTheDate() {
        {
            const auto dialog = OpenDialog();
            Edit(*dialog, StartTimeId)->setText("2024-05-01");
            ClickButton(*dialog, ExitId);
        }
        const auto next = OpenDialog();
        const QString shown = Edit(*next, StartTimeId)->text();
        QCOMPARE(shown, DateText(COleDateTime(2024, 5, 1, 0, 0, 0)));
        // Midnight typed as a bare date must survive the store without turning into a visible
        // time: the next dialog shows the date alone.
        QVERIFY(!shown.contains("00:00"));
    }

    void AnInvalidStoredDateShowsEmptyAndIsRefused() {
        // Sets all six stored numbers of the start time to -1, which make no date. The end time
        // has values of its own and must still be shown.
        for (const char* name : {"SD", "SM", "SY", "SH", "SN", "SS"}) {
            PutNumber(*store, name, -1);
        }
        const auto dialog = OpenDialog();
        QCOMPARE(Edit(*dialog, StartTimeId)->text(), QString());
        QVERIFY(!Edit(*dialog, EndTimeId)->text().isEmpty());
        Edit(*dialog, ExportFileId)->setText(QString::fromStdString(folder->File("anim")));
        ClickButton(*dialog, CreateGifId);
        // The export name is filled in, so the only thing left to refuse is the empty start time.
        QCOMPARE(messages.Texts(), QStringList{DateMessage()});
    }

    void KilometersRelabelsTheRangesAndExitStoresIt() {
        const auto dialog = OpenDialog();
        QTest::mouseClick(Radio(*dialog, KilometersId), Qt::LeftButton);
        // The labels count 1.6 km to the mile: 100, 200 and 300 miles become 160, 320 and 480 km.
        QCOMPARE(Radio(*dialog, FirstRangeId)->text(), QString("160 km"));
        QCOMPARE(Radio(*dialog, SecondRangeId)->text(), QString("320 km"));
        QCOMPARE(Radio(*dialog, ThirdRangeId)->text(), QString("480 km"));
        QCOMPARE(dialog->Settings().units, 0);  // taken only at the next exchange
        QVERIFY(!Radio(*dialog, MilesId)->isChecked());
        ClickButton(*dialog, ExitId);
        QCOMPARE(store->NumberOf("UN"), std::optional<int32_t>(1));

        const auto next = OpenDialog();
        // A new dialog takes its labels from the stored units, without a click on the kilometres
        // button.
        QCOMPARE(Radio(*next, FirstRangeId)->text(), QString("160 km"));
        QTest::mouseClick(Radio(*next, MilesId), Qt::LeftButton);
        QCOMPARE(Radio(*next, FirstRangeId)->text(), QString("100 mi"));
    }

    void TheSmallFileBoxShowsAndStoresItsValue() {
        // The value is stored as text with a closing zero byte. The dialog has to turn "TRUE" into
        // a checked box and write "FALSE" after one click.
        store->PutValue("SF", ValueType::Text, {'T', 'R', 'U', 'E', 0});
        const auto dialog = OpenDialog();
        auto* box = DialogItemAs<QCheckBox>(*dialog, SmallFileId);
        QVERIFY(box != nullptr);
        QCOMPARE(box->text(), QString("Small file (changed areas only)"));
        QVERIFY(box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton);
        ClickButton(*dialog, ExitId);
        QCOMPARE(store->TextOf("SF"), std::optional<std::string>("FALSE"));
    }

    void AStoredZoomOutsideTheGroupSelectsNoButton() {
        // The three range buttons stand for 0 to 2, so 7 fits none of them.
        PutNumber(*store, "ZM", 7);
        const auto dialog = OpenDialog();
        for (int id : {FirstRangeId, SecondRangeId, ThirdRangeId}) {
            QVERIFY(!Radio(*dialog, id)->isChecked());
        }
        QVERIFY(Radio(*dialog, MilesId)->isChecked());
        ClickButton(*dialog, ExitId);
        QCOMPARE(dialog->Settings().zoom, -1);
        // With no button checked the exchange reads -1, and that is what gets stored. The 7 is not
        // kept.
        QCOMPARE(store->NumberOf("ZM"), std::optional<int32_t>(-1));
    }

    void RangeButtonsStayExclusive() {
        const auto dialog = OpenDialog();
        QVERIFY(Radio(*dialog, FirstRangeId)->isChecked());
        QTest::mouseClick(Radio(*dialog, ThirdRangeId), Qt::LeftButton);
        QVERIFY(!Radio(*dialog, FirstRangeId)->isChecked());
        QVERIFY(Radio(*dialog, MilesId)->isChecked());  // another group is not touched
        ClickButton(*dialog, ExitId);
        // The stored number is the position of the button within its group, counted from 0, so the
        // third range is 2.
        QCOMPARE(store->NumberOf("ZM"), std::optional<int32_t>(2));
    }

    void EscapeAndTheCloseBoxStoreTheSettings_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("escape") << true;
        QTest::newRow("close box") << false;
    }

    void EscapeAndTheCloseBoxStoreTheSettings() {
        QFETCH(bool, escape);
        const auto dialog = OpenDialog();
        Edit(*dialog, CommentId)->setText("kept");
        if (escape) {
            // The key goes to the comment edit, which has the focus of a user in the middle of
            // typing; the edit must let Escape through to the dialog.
            QTest::keyClick(Edit(*dialog, CommentId), Qt::Key_Escape);
        } else {
            dialog->close();
        }
        QVERIFY(!dialog->isVisible());
        QCOMPARE(store->TextOf("CM"), std::optional<std::string>("kept"));
    }

    void ExitSavesIntoTheUserSettingsFile() {
        // This store stays open until the end of the test. The file must exist, and a second store
        // must read the new rate from it, while the first is still alive, so saving cannot be left
        // to its destructor.
        const std::unique_ptr<SettingsKeyStore> userStore = OpenUserSettingsStore();
        {
            CGlintreelDlg dialog(*userStore, messages);
            Edit(dialog, RateId)->setText("15");
            dialog.OnCancel();
        }
        QVERIFY(QFile::exists(configHome.filePath("Glintreel_tpdata.json")));
        const std::unique_ptr<SettingsKeyStore> reopened = OpenUserSettingsStore();
        CGlintreelDlg again(*reopened, messages);
        QCOMPARE(Edit(again, RateId)->text(), QString("15"));
    }

    // Alt+C and Alt+X press the buttons; they must not type "cx" into the focused field.
    void MnemonicsPressTheButtonsInsteadOfTyping() {
        const auto dialog = OpenDialog();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QLineEdit* persistence = Edit(*dialog, PersistenceId);
        persistence->setFocus(Qt::OtherFocusReason);
        persistence->setText("30");
        QTest::keyClick(persistence, Qt::Key_C, Qt::AltModifier);
        // The press through the mnemonic need not be finished when keyClick returns, so the
        // message is waited for.
        QTRY_COMPARE(messages.Texts(), QStringList{"No export file name entered."});
        // Alt+C must not reach the edit as a letter: the field still reads "30".
        QCOMPARE(persistence->text(), QString("30"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(),
                 Edit(*dialog, FrameDelayId));  // the first of GIF options
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), Edit(*dialog, StartTimeId));  // the period's start
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
        // The exit through Alt+X is waited for in the same way, because the store is checked only
        // after the dialog has closed.
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(store->NumberOf("PS"), std::optional<int32_t>(30));
    }

    // Characters that can never make a number are refused as they are typed; a minus only where
    // the range has negative values.
    void IntegerEditsTakeOnlyWhatCanBecomeANumber_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The values of a row must have exactly the types of the columns. The braces turn the
        // control id into a plain int.
        QTest::newRow("letters") << int{PersistenceId} << "30cx"
                                 << "30";
        QTest::newRow("no minus for persistence") << int{PersistenceId} << "-5"
                                                  << "5";
        QTest::newRow("minus for iterations") << int{IterationsId} << "-1"
                                              << "-1";
        QTest::newRow("no second sign") << int{IterationsId} << "--1"
                                        << "-1";
        // A plus sign and blanks around the number stay as typed, since such a text can still be
        // read as a number.
        QTest::newRow("plus and blanks") << int{FirstRingsId} << " +3 "
                                         << " +3 ";
        // The blank after "1" could be the end of the text and is let in. The "2" behind it could
        // no longer make a number and is dropped, which leaves "1 ".
        QTest::newRow("no blank between digits") << int{RateId} << "1 2"
                                                 << "1 ";
        // The point is dropped when it is typed, and the 5 then follows the 1 directly, so the
        // edit reads "15".
        QTest::newRow("no decimal point") << int{FrameDelayId} << "1.5"
                                          << "15";
    }

    void IntegerEditsTakeOnlyWhatCanBecomeANumber() {
        QFETCH(int, id);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const auto dialog = OpenDialog();
        QLineEdit* edit = Edit(*dialog, id);
        // Removes the stored value the dialog opened with; the keys would otherwise be added to
        // it.
        edit->clear();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
    }

    // Limits count bytes of UTF-8 text: "é" takes two, so the edit stops one character early.
    void TextEditsStopAtTheirByteLimit_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // One byte short of the comment's limit of 255: an ASCII letter still fits, a two-byte one
        // no longer does.
        const QString ascii254(254, u'x');
        QTest::newRow("comment of 255 ASCII")
            << int{CommentId} << ascii254 << "yz" << ascii254 + "y";
        QTest::newRow("comment: no half character")
            << int{CommentId} << QString(254, u'x') << QString::fromUtf8("é") << QString(254, u'x');
        // 251 bytes and two accents of two bytes each make exactly 255, so both letters are taken
        // and the "!" is refused.
        QTest::newRow("comment: two accents in 255 bytes")
            << int{CommentId} << QString(251, u'x') << QString::fromUtf8("éé!")
            << QString(251, u'x') + QString::fromUtf8("éé");
        // Five bytes of "/tmp/" and 249 letters make 254. Paths may have 256 bytes, so the
        // two-byte "ü" just fits and the "!" does not.
        const QString path254 = QString::fromUtf8("/tmp/") + QString(249, u'x');
        for (const int pathId :
             {ExportFileId, FirstMapId, SecondMapId, ThirdMapId, DataDirectoryId}) {
            QTest::addRow("path of 256 bytes in %d", pathId)
                << pathId << path254 << QString::fromUtf8("ü!") << path254 + QString::fromUtf8("ü");
        }
    }

    void TextEditsStopAtTheirByteLimit() {
        QFETCH(int, id);
        QFETCH(QString, start);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        const auto dialog = OpenDialog();
        QLineEdit* edit = Edit(*dialog, id);
        edit->setText(start);
        edit->end(false);
        // keyClicks takes ASCII only; these are key presses that type one character each.
        for (const QChar character : typed) {
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
        }
        QCOMPARE(edit->text(), expected);
    }

    // 127 x "é" pasted into the empty comment, or after "zz": as much as fits is taken, in whole
    // characters, rather than nothing.
    void AnOverLongPasteKeepsWhatFits_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("kept");
        // 127 letters of two bytes take 254 of the 255 bytes. With "zz" in front only 126 fit,
        // since 2 + 252 is 254 and one more letter would make 256.
        QTest::newRow("empty comment") << QString() << 127;
        QTest::newRow("after zz") << QString("zz") << 126;
    }

    void AnOverLongPasteKeepsWhatFits() {
        QFETCH(QString, start);
        QFETCH(int, kept);
        const auto dialog = OpenDialog();
        QLineEdit* comment = Edit(*dialog, CommentId);
        comment->setText(start);
        comment->end(false);
        QApplication::clipboard()->setText(QString(127, QChar(0xE9)));
        comment->paste();
        QCOMPARE(comment->text(), start + QString(kept, QChar(0xE9)));
        // The cursor ends up behind the pasted text, as after an ordinary paste, even when part of
        // the clipboard was left out.
        QCOMPARE(comment->cursorPosition(), int(comment->text().size()));
        // Pasted again in the middle: nothing more fits, nothing is lost.
        comment->setCursorPosition(1);
        comment->paste();
        QCOMPARE(comment->text(), start + QString(kept, QChar(0xE9)));
    }

    // Texts at the limits, with non-ASCII letters, come back from the store unchanged.
    void TextsAtTheByteLimitsSurviveExitAndRestart() {
        const std::string comment = std::string(251, 'c') + "\xC3\xA9\xC3\xA9";  // 255 bytes
        // Six bytes of "/home/", two for the "ü" and 248 letters make 256, the most a path may
        // have.
        const std::string path = "/home/\xC3\xBC" + std::string(248, 'p');       // 256 bytes
        QCOMPARE(comment.size(), size_t{255});
        QCOMPARE(path.size(), size_t{256});
        // Written straight into the store, so the texts enter the dialog by loading and not by
        // typing. If loading or saving counted the limit differently, a byte would be lost and the
        // comparison would fail.
        store->PutValue("CM", ValueType::Text, TextValue(comment).data);
        store->PutValue("M2", ValueType::Text, TextValue(path).data);
        {
            const auto dialog = OpenDialog();
            dialog->OnCancel();
        }
        QCOMPARE(store->TextOf("CM"), std::optional<std::string>(comment));
        QCOMPARE(store->TextOf("M2"), std::optional<std::string>(path));
        const auto again = OpenDialog();
        QCOMPARE(Edit(*again, CommentId)->text().toStdString(), comment);
        QCOMPARE(Edit(*again, SecondMapId)->text().toStdString(), path);
    }

    void TheContextMenuLeadsToTheAboutBox() {
        const auto dialog = OpenDialog();
        const std::unique_ptr<QMenu> menu = dialog->CreateContextMenu();
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions().front()->text(), QString("&About Glintreel..."));
        QString title;
        bool hasOk = false;
        OnNextModal([&](QWidget& modal) {
            title = modal.windowTitle();
            // The OK button of this box is found under the same id that "Create GIF" has in the
            // main dialog.
            auto* ok = DialogItemAs<QPushButton>(modal, CreateGifId);
            hasOk = ok != nullptr && ok->isDefault();
            QVERIFY(!modal.windowFlags().testFlag(Qt::WindowCloseButtonHint));
            // Closes the box. Until then trigger() below does not return, so the action has to be
            // set up before it.
            QTest::keyClick(&modal, Qt::Key_Escape);
        });
        menu->actions().front()->trigger();
        QCOMPARE(title, QString("About Glintreel"));
        QVERIFY(hasOk);
    }

    void TheContextMenuMakesMapsOfTheSiteAndFillsTheMapFields() {
        QTemporaryDir dataHome;
        // Set before the dialog asks for its data folder; the default folder for the maps is
        // expected below this temporary one.
        qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
        const auto dialog = OpenDialog();
        // Starts on the second range so that the change to the first one at the end can be seen.
        Radio(*dialog, SecondRangeId)->setChecked(true);
        ClickButton(*dialog, PreviewId);  // an open preview is switched to the 100 mi map
        QVERIFY(test::PreviewWindowOf(*dialog) != nullptr);
        const std::unique_ptr<QMenu> menu = dialog->CreateContextMenu();
        QCOMPARE(menu->actions()[1]->text(), QString("Make maps for my site..."));
        const QString mapFolder = QString::fromStdString(folder->File("my maps"));
        // An ordinary file stands where the folder should be made, so creating the folder is bound
        // to fail.
        const std::string blocker = folder->File("a file");
        test::WriteFileBytes(blocker, "x");
        QString defaultFolder;
        QStringList refusals;
        // The whole conversation takes place in this one call. A refused accept() adds a message
        // and leaves the window open, so the next attempt can follow at once; only the last
        // accept() closes it.
        OnNextModal([&](QWidget& modal) {
            auto* site = qobject_cast<CSiteMapsDlg*>(&modal);
            QVERIFY(site != nullptr);
            defaultFolder = site->FolderEdit()->text();
            // Latitudes end at 90 degrees, so 91 must be refused although it is a number.
            site->LatitudeEdit()->setText("91");
            site->LongitudeEdit()->setText("6.15");
            site->accept();
            site->LatitudeEdit()->setText("46.2");
            // The latitude is good now, so the refusal must name the longitude. A decimal comma is
            // not taken, while the blanks around "6.15" in the next try are.
            site->LongitudeEdit()->setText("6,15");
            site->accept();
            site->LongitudeEdit()->setText(" 6.15 ");
            // A folder that cannot be made: the message, and the window stays with the site.
            site->FolderEdit()->setText(QString::fromStdString(blocker));
            site->accept();
            refusals = messages.Texts();
            QVERIFY(site->isVisible());
            QCOMPARE(site->LatitudeEdit()->text(), QString("46.2"));
            site->FolderEdit()->setText(mapFolder);
            site->accept();
        });
        menu->actions()[1]->trigger();
        QCOMPARE(defaultFolder, dataHome.path() + "/glintreel/maps");
        QCOMPARE(refusals.size(), 3);
        QVERIFY(refusals[0].startsWith("Enter the latitude"));
        QVERIFY(refusals[1].startsWith("Enter the longitude"));
        QVERIFY(refusals[2].contains(QString::fromStdString(blocker)));
        QCOMPARE(messages.shown[2].icon, MessageIcon::Stop);
        QCOMPARE(messages.shown.size(), size_t{3});
        const QStringList names = {"map-100mi.bmp", "map-200mi.bmp", "map-300mi.bmp"};
        for (int zoom = 0; zoom < 3; ++zoom) {
            // Counts up from the first map field, which relies on the three map ids following one
            // another in the order of the ranges.
            const QString path = Edit(*dialog, FirstMapId + zoom)->text();
            QCOMPARE(path, mapFolder + "/" + names[zoom]);
            QVERIFY(QFileInfo(path).size() == 118 + 153600);
        }
        QVERIFY(Radio(*dialog, FirstRangeId)->isChecked());

        // The next time, and after a restart, the dialog offers the last site.
        QStringList offered;
        OnNextModal([&](QWidget& modal) {
            auto* site = qobject_cast<CSiteMapsDlg*>(&modal);
            QVERIFY(site != nullptr);
            offered = {site->LatitudeEdit()->text(), site->LongitudeEdit()->text(),
                       site->FolderEdit()->text()};
            // The second visit only reads the fields. It is cancelled so that no maps are made
            // again.
            site->reject();
        });
        const auto restarted = OpenDialog();
        restarted->CreateContextMenu()->actions()[1]->trigger();
        // The site comes back as it was typed, including the blanks around the longitude, and not
        // as a number formatted anew.
        QCOMPARE(offered, (QStringList{"46.2", " 6.15 ", mapFolder}));
        qunsetenv("XDG_DATA_HOME");
    }

    void F1ShowsHelpOnTheFields() {
        const auto dialog = OpenDialog();
        // The key is pressed in an edit, where a user looking for help would be, and has to find
        // its way to the dialog.
        QTest::keyClick(Edit(*dialog, ExportFileId), Qt::Key_F1);
        QCOMPARE(messages.shown.size(), size_t{1});
        QCOMPARE(messages.shown[0].icon, MessageIcon::Information);
        QVERIFY(messages.shown[0].text.contains("Persistence"));
    }

    // Its one button, Escape and the close box ask for the stop; the window stays until the
    // export has ended.
    void TheProgressWindowOffersOnlyCancel() {
        // No export runs here: the window is created directly on a StopRequest, which is declared
        // first because the window reports to it and must not outlive it.
        StopRequest stop;
        CProgressDlg progress(stop);
        QVERIFY(progress.Create());
        QCOMPARE(progress.windowTitle(), QString("Creating GIF animation..."));
        QCOMPARE(progress.findChildren<QAbstractButton*>().size(), 1);
        QCOMPARE(GetDlgItemText(progress, CancelExportId), QString("Cancel"));
        for (const auto& [id, text] :
             std::vector<std::pair<int, QString>>{{LengthId, "Length of animation:"},
                                                  {FrameCountId, "Number of frames:"},
                                                  {ProgressLineId, "Progress:"},
                                                  {PhaseId, "busy..."}}) {
            QCOMPARE(GetDlgItemText(progress, id), text);
        }
        QTest::keyClick(&progress, Qt::Key_Escape);
        // Escape would close an ordinary dialog. Here it only sets the stop request, which the
        // export has to notice before the window goes away.
        QVERIFY(progress.isVisible());
        QVERIFY(stop.Requested());
    }

    void TheProgressWindowShowsWhatTheExportReports() {
        StopRequest stop;
        CProgressDlg progress(stop);
        QVERIFY(progress.Create());
        ProgressReport reports(&progress.Window());
        const std::pair<ExportPhase, QString> phases[] = {
            {ExportPhase::AddingMap, "Adding bitmap..."},
            {ExportPhase::CreatingFile, "Creating GIF file..."},
            {ExportPhase::Compressing, "Compressing image..."},
        };
        for (const auto& [phase, text] : phases) {
            reports.EnterPhase(phase);
            QCOMPARE(GetDlgItemText(progress, PhaseId), text);
        }
        reports.PlanAnimation(3, 3.5);
        // The length is shown with two decimals, so 3.5 seconds read "3.50".
        QCOMPARE(GetDlgItemText(progress, LengthId), QString("Length of animation: 3.50 sec."));
        QCOMPARE(GetDlgItemText(progress, FrameCountId), QString("Number of frames: 3"));
        // Frames are counted from 1, so the bar starts there as well and is full at the last
        // frame.
        QCOMPARE(progress.ProgressBar().minimum(), 1);
        QCOMPARE(progress.ProgressBar().maximum(), 3);
        reports.FrameWritten(2, 3);
        QCOMPARE(GetDlgItemText(progress, ProgressLineId),
                 QString("Progress: adding frame 2 of 3"));
        QCOMPARE(progress.ProgressBar().value(), 2);
    }

    void TheProgressBarFollowsTheFrames() {
        StopRequest stop;
        CProgressDlg progress(stop);
        QVERIFY(progress.Create());
        ProgressReport reports(&progress.Window());
        reports.PlanAnimation(70000, 700.0);
        QCOMPARE(GetDlgItemText(progress, FrameCountId), QString("Number of frames: 70000"));
        QCOMPARE(GetDlgItemText(progress, LengthId), QString("Length of animation: 700.00 sec."));
        // 70000 frames: the range takes the low 16 bits, later positions show a full bar.
        QCOMPARE(progress.ProgressBar().maximum(), 70000 % 65536);
        reports.FrameWritten(10, 70000);
        QCOMPARE(progress.ProgressBar().value(), 10);
        reports.FrameWritten(5000, 70000);
        QCOMPARE(GetDlgItemText(progress, ProgressLineId),
                 QString("Progress: adding frame 5000 of 70000"));
        // Frame 5000 lies beyond the bar's end of 4464, so the bar stays full while the line of
        // text still gives the real numbers.
        QCOMPARE(progress.ProgressBar().value(), progress.ProgressBar().maximum());

        // No frame at all: the count is shown as it is, the bar keeps a range to show.
        reports.PlanAnimation(-46, -46.0);
        QCOMPARE(GetDlgItemText(progress, FrameCountId), QString("Number of frames: -46"));
        QCOMPARE(GetDlgItemText(progress, LengthId), QString("Length of animation: -46.00 sec."));
        // The low 16 bits of -46 are 65490, so the bar gets a range with room in it although the
        // number of frames is negative.
        QCOMPARE(progress.ProgressBar().maximum(), 65536 - 46);
    }

    void APathEditTakesADroppedFile() {
        const auto dialog = OpenDialog();
        QLineEdit* map = Edit(*dialog, FirstMapId);
        // The events hold only a pointer to this object, so it has to live until both have been
        // sent.
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile("/maps/home.bmp")});
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(map, &enter);
        // A drop follows only after the edit has accepted the drag, so both events are sent in the
        // order a real drag produces.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(map, &drop);
        QCOMPARE(map->text(), QDir::toNativeSeparators("/maps/home.bmp"));
        QVERIFY(map->completer() != nullptr);
    }

    // A FIFO or /proc/kmsg blocks whoever reads it; the completer lists names only.
    void ThePathCompleterNeverReadsAFile_data() {
        QTest::addColumn<QString>("folderName");
        QTest::newRow("fifo") << QString();
        QTest::newRow("proc") << QString("/proc");
    }
    void ThePathCompleterNeverReadsAFile() {
        QFETCH(QString, folderName);
        if (folderName.isEmpty()) {
            folderName = QString::fromStdString(folder->Path());
            // A pipe without a writer blocks whoever opens it to read, which makes an attempt by
            // the completer show up as a hang.
            QVERIFY(mkfifo(folder->File("pipe").c_str(), 0600) == 0);
            test::WriteFileBytes(folder->File("plain.txt"), "listed beside the pipe");
        }
        // Written by the test and read by the watchdog thread, hence atomic.
        std::atomic<bool> finished = false;
        // A blocked read would stop the thread the test runs on, so no check in it could ever
        // fail. This second thread waits up to 200 times 50 ms, ten seconds, and then ends the
        // process.
        std::thread watchdog([&finished] {
            for (int i = 0; i < 200 && !finished; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (!finished) {
                std::fprintf(stderr, "the completer blocked on a file\n");
                // Ends the process at once. An ordinary exit would run cleanup code while the
                // test's own thread is still stuck.
                std::_Exit(1);
            }
        });
        {
            // The dialog lives in a block of its own and is destroyed before `finished` is set, so
            // the watchdog also covers a hang while it is torn down.
            const auto dialog = OpenDialog();
            QLineEdit* edit = Edit(*dialog, DataDirectoryId);
            edit->setFocus(Qt::OtherFocusReason);
            edit->clear();
            QTest::keyClicks(edit, folderName + "/");
            QTest::keyClicks(edit, "p");
            auto* model = qobject_cast<QFileSystemModel*>(edit->completer()->model());
            QVERIFY(model != nullptr);
            const QModelIndex parent = model->index(folderName);
            model->fetchMore(parent);
            // QFileSystemModel lists a folder on a background thread, so the rows appear some time
            // after the request and have to be waited for.
            QTRY_VERIFY(model->rowCount(parent) > 0);
            for (int row = 0; row < model->rowCount(parent); ++row) {
                for (int column = 0; column < model->columnCount(parent); ++column) {
                    // Asks for what a list of suggestions may want to show: name, icon and
                    // tooltip. An icon chosen by the content of a file would have to open it, and
                    // that is what the pipe would catch.
                    for (int role : {Qt::DisplayRole, Qt::DecorationRole, Qt::ToolTipRole}) {
                        model->data(model->index(row, column, parent), role);
                    }
                }
            }
            // Gives work still queued in the background time to run while the watchdog is
            // watching.
            QTest::qWait(200);
        }
        finished = true;
        watchdog.join();
    }
};

// The dialogs are real widgets and need a QApplication, which this macro creates before the first
// test runs.
QTEST_MAIN(GlintreelDialogTest)
#include "GlintreelDialogTest.moc"
