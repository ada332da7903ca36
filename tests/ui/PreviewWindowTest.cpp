// SPDX-License-Identifier: GPL-3.0-or-later
// The preview window and the warnings before an export, driven through the real widgets.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "dialog/ControlIds.h"
#include "dialog/DateTimeText.h"
#include "tests/support/GifDecoder.h"
#include "tests/support/MemoryKeyStore.h"
#include "tests/support/StrikeFiles.h"
#include "tests/support/TempDir.h"
#include "tests/ui/DialogFixture.h"
#include "tests/ui/PreviewParts.h"
#include "tools/mapgen/MapGenerator.h"
#include "ui/CGlintreelDlg.h"
#include "ui/DialogBuilder.h"
#include "ui/QtUserLocale.h"

using namespace glint;

namespace {

// Generous: the sanitizer build on a loaded machine renders far slower than a user sees.
constexpr int WaitMs = 30000;

using test::Edit;

// Replaces the whole content of the field, so a test can call it again on a field that is already
// filled.
void SetText(const QWidget& dialog, int id, const std::string& text) {
    Edit(dialog, id)->setText(QString::fromStdString(text));
}

// The decoded frame as the RGB picture a viewer shows.
QImage FramePicture(const test::DecodedGif& gif, size_t frame) {
    // Expects a frame of 640 by 480 with one palette index per pixel, row by row from the top:
    // pixel (5, 2) is index 2 * 640 + 5 = 1285. A palette entry takes three bytes, hence the
    // factor 3. The format matters because the tests convert the preview's picture to RGB32 before
    // comparing.
    QImage image(640, 480, QImage::Format_RGB32);
    const std::vector<uint8_t>& indices = gif.frames[frame].indices;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const size_t entry = indices[static_cast<size_t>(y * 640 + x)] * 3u;
            image.setPixel(
                x, y, qRgb(gif.palette[entry], gif.palette[entry + 1], gif.palette[entry + 2]));
        }
    }
    return image;
}

// A date-time as the dialog shows it in the system's locale.
QString DateText(const COleDateTime& value) {
    return QString::fromStdString(FormatDateTimeText(value, QtUserLocale()));
}

}  // namespace

// Each test starts from the archive and maps that init() writes, opens the dialog on them through
// OpenDialogOnTheSample() and then exports, opens the preview or does both. The folder and the
// recorded messages come from the fixture. QObject has to stay the first base class, as moc
// requires.
class PreviewWindowTest : public QObject, private test::DialogFixture {
    Q_OBJECT

private:
    // odd.bmp: the 100 mi sample map with two pixels in the strike colour.
    void WriteMapInTheFixedColours() {
        std::vector<uint8_t> map = GenerateSampleMap(0);
        // One byte holds two four-bit pixels, so 0xEE sets both to colour 14, one of the last
        // three of the 16 colours (13 to 15) that the warning is about.
        map.back() = 0xEE;
        test::WriteFileBytes(folder->File("odd.bmp"), std::string(map.begin(), map.end()));
    }

    // Two hours over 14 July 2024 with strikes near the centre, the 100 mi sample map.
    std::unique_ptr<CGlintreelDlg> OpenDialogOnTheSample() {
        auto dialog = OpenDialog();
        Edit(*dialog, StartTimeId)->setText(DateText(COleDateTime(2024, 7, 14, 12, 0, 0)));
        Edit(*dialog, EndTimeId)->setText(DateText(COleDateTime(2024, 7, 14, 14, 0, 0)));
        SetText(*dialog, DataDirectoryId, folder->File("archive"));
        SetText(*dialog, FirstMapId, folder->File("maps/map-100mi.bmp"));
        SetText(*dialog, FirstRingsId, "3");
        // Rate and pause together set the time step: 20 with a pause of 50/100 second gives 10
        // minutes a frame, so the two hours make 120 / 10 + 1 = 13 frames, both ends included. The
        // tests below count on this.
        SetText(*dialog, RateId, "20");
        SetText(*dialog, FrameDelayId, "50");
        SetText(*dialog, ExportFileId, folder->File("anim"));
        return dialog;
    }

    // The preview is found as a child of the dialog, so the reference holds only as long as the
    // dialog lives.
    static CPreviewDlg& OpenPreview(CGlintreelDlg& dialog) {
        DialogItemAs<QPushButton>(dialog, PreviewId)->click();
        CPreviewDlg* preview = test::PreviewWindowOf(dialog);
        Q_ASSERT(preview != nullptr);
        return *preview;
    }

    // Waits until the preview shows frame `frame` of `count`.
    static bool WaitForFrame(const CPreviewDlg& preview, int frame, int count) {
        // The colon closes the count; without it, waiting for "of 1" would also accept "of 13".
        // The wait keeps handling events, which lets the preview go on working meanwhile.
        const QString prefix = QString("Frame %1 of %2:").arg(frame).arg(count);
        return QTest::qWaitFor([&] { return test::FrameText(preview).startsWith(prefix); }, WaitMs);
    }

private slots:
    // If this fails, Qt Test runs none of the test slots.
    void initTestCase() { QVERIFY(UseOwnConfigHome()); }

    // Runs before each test slot, so no test sees the files or messages of another.
    void init() {
        StartAfresh();
        std::vector<test::StrikeRecord> strikes;
        for (int i = 0; i < 600; ++i) {
            // The first field runs from 21600 to 25194 in steps of 6 and so stays within uint16_t.
            // The other two repeat after 90 and 70 records, together only after 630, so no two of
            // the 600 strikes share a position.
            strikes.push_back({static_cast<uint16_t>(21600 + i * 6), static_cast<int16_t>(i % 90),
                               static_cast<int16_t>(-(i % 70))});
        }
        std::filesystem::create_directories(folder->File("archive"));
        // The file name carries the date as month, day and year, and must match the 14 July 2024
        // that the dialog is set to.
        test::WriteFileBytes(folder->File("archive/071424.dat"), test::DailyFileBytes(strikes));
        QVERIFY(WriteSampleMaps(folder->File("maps")).Ok());
    }

    void ThePreviewShowsThePixelsOfTheExportedFrames() {
        const auto dialog = OpenDialogOnTheSample();
        // The export comes first because its decoded frames are the reference for the preview's
        // pictures.
        DialogItemAs<QPushButton>(*dialog, CreateGifId)->click();
        const test::DecodedGif gif = test::DecodeGif(test::ReadFileBytes(folder->File("anim.gif")));
        QVERIFY2(gif.ok, gif.error.c_str());
        const int count = static_cast<int>(gif.frames.size());
        QCOMPARE(count, 13);  // 120 minutes at 10 minutes a frame

        CPreviewDlg& preview = OpenPreview(*dialog);
        QVERIFY(preview.isVisible());
        // Not modal, so the dialog's fields can still be edited while the preview is open.
        QVERIFY(!preview.isModal());
        QVERIFY(WaitForFrame(preview, 1, count));
        QCOMPARE(test::Picture(preview).size(), QSize(640, 480));
        QCOMPARE(test::Picture(preview).convertToFormat(QImage::Format_RGB32),
                 FramePicture(gif, 0));

        // The slider counts from 1 and gif.frames from 0: value 10 is frames[9], which is nine
        // steps of 10 minutes after 12:00, so 13:30.
        test::Slider(preview).setValue(count - 3);
        QVERIFY(WaitForFrame(preview, count - 3, count));
        QCOMPARE(test::Picture(preview).convertToFormat(QImage::Format_RGB32),
                 FramePicture(gif, static_cast<size_t>(count - 4)));
        QVERIFY2(test::FrameText(preview).endsWith(DateText(COleDateTime(2024, 7, 14, 13, 30, 0))),
                 qPrintable(test::FrameText(preview)));
        // The size is the file's own, counted in the background.
        const QString size = QLocale().formattedDataSize(
            static_cast<qint64>(test::ReadFileBytes(folder->File("anim.gif")).size()));
        // Thirteen pauses of half a second make 6.5 seconds; the expected length is one second
        // more. The check is retried because the size arrives later than the frame.
        QTRY_COMPARE(test::SummaryText(preview), "13 frames, 7.50 seconds, " + size);
    }

    void ThePreviewFollowsTheFieldsAndNamesAnInvalidOne() {
        const auto dialog = OpenDialogOnTheSample();
        CPreviewDlg& preview = OpenPreview(*dialog);
        QVERIFY(WaitForFrame(preview, 1, 13));

        SetText(*dialog, RateId, "60");  // three times the rate: a third of the frames
        // A step of 30 minutes gives 120 / 30 + 1 = 5 frames.
        QVERIFY(WaitForFrame(preview, 1, 5));

        SetText(*dialog, FrameDelayId, "0");
        QTRY_COMPARE_WITH_TIMEOUT(
            test::StatusText(preview),
            QString("Pause between frames: Please enter an integer between 1 and 65535."), WaitMs);
        QVERIFY(messages.shown.empty());  // no box while typing
        // The invalid field must not be selected, or the user's next key would replace what was
        // typed.
        QVERIFY(Edit(*dialog, FrameDelayId)->selectedText().isEmpty());

        // The pause is made valid again first, so that the next message can only be about the
        // start time.
        SetText(*dialog, FrameDelayId, "50");
        Edit(*dialog, StartTimeId)->setText("soon");
        QTRY_VERIFY_WITH_TIMEOUT(
            test::StatusText(preview).startsWith("from: Please enter a date and/or time."), WaitMs);

        // The start now lies an hour after the end at 14:00, so both texts are valid but the
        // period is empty.
        Edit(*dialog, StartTimeId)->setText(DateText(COleDateTime(2024, 7, 14, 15, 0, 0)));
        QTRY_VERIFY_WITH_TIMEOUT(test::FrameText(preview) == "No frame", WaitMs);
        QVERIFY(test::StatusText(preview).contains("The period gives no frame"));
    }

    void PlayShowsTheFramesInTurnAndPauseStops() {
        const auto dialog = OpenDialogOnTheSample();
        CPreviewDlg& preview = OpenPreview(*dialog);
        QVERIFY(WaitForFrame(preview, 1, 13));
        // The spy has to exist before the click, or the first frames played could be missed.
        QSignalSpy shown(&preview, &CPreviewDlg::FrameShown);
        test::PlayButton(preview).click();
        QCOMPARE(test::PlayButton(preview).text(), QString("Pause"));
        // A slow build may still deliver frame 1 once more, rendered for the settings the
        // dialog sent when the preview opened; playing starts after it.
        const auto played = [&shown] {
            QList<int> frames;
            for (const QList<QVariant>& signal : shown) {
                // Drops every 1 at the front but keeps one that comes after another frame: signals
                // 1, 2, 3 give 2, 3.
                if (!frames.isEmpty() || signal.at(0).toInt() != 1) {
                    frames.append(signal.at(0).toInt());
                }
            }
            return frames;
        };
        QTRY_VERIFY_WITH_TIMEOUT(played().size() >= 3, WaitMs);
        QCOMPARE(played().at(0), 2);
        QCOMPARE(played().at(1), 3);
        test::PlayButton(preview).click();
        QCOMPARE(test::PlayButton(preview).text(), QString("Play"));
        const int stoppedAt = test::Slider(preview).value();
        QTest::qWait(300);
        QCOMPARE(test::Slider(preview).value(), stoppedAt);
    }

    void ThePreviewOpensBesideTheDialogWithinTheScreenAndEscapeClosesIt() {
        const auto dialog = OpenDialogOnTheSample();
        const QRect available = dialog->screen()->availableGeometry();
        // In the corner of the screen the dialog leaves room beside it for the preview. The window
        // manager may move it with a delay, so the next line waits for the new position.
        dialog->move(available.topLeft());
        QTRY_COMPARE(dialog->frameGeometry().topLeft(), available.topLeft());
        CPreviewDlg& preview = OpenPreview(*dialog);
        // The frame around the window is known only once the window is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QVERIFY2(available.contains(preview.frameGeometry()),
                 qPrintable(QString("%1,%2 %3x%4")
                                .arg(preview.frameGeometry().x())
                                .arg(preview.frameGeometry().y())
                                .arg(preview.frameGeometry().width())
                                .arg(preview.frameGeometry().height())));
        QVERIFY(!preview.frameGeometry().intersects(dialog->frameGeometry()));
        QVERIFY(preview.maximumWidth() <= available.width());
        QVERIFY(preview.maximumHeight() <= available.height());
        QVERIFY(preview.minimumWidth() < preview.maximumWidth());  // resizable

        preview.activateWindow();
        QTest::keyClick(&preview, Qt::Key_Escape);
        // Escape only hides the window; the object stays, as the reference is still used here.
        QVERIFY(!preview.isVisible());
    }

    void TheStatusLineShowsEveryWarningWholly() {
        WriteMapInTheFixedColours();
        const auto dialog = OpenDialogOnTheSample();
        // These three settings each cause one warning. They are expected in a fixed order: the
        // missing files, then the map's colours, then the short pause.
        SetText(*dialog, FirstMapId, folder->File("odd.bmp"));
        SetText(*dialog, FrameDelayId, "1");
        SetText(*dialog, DataDirectoryId, folder->File("nowhere"));
        CPreviewDlg& preview = OpenPreview(*dialog);
        // The shorter pause changes the number of frames, so only the start of the text is
        // awaited, not a count.
        QTRY_VERIFY_WITH_TIMEOUT(test::FrameText(preview).startsWith("Frame 1 of "), WaitMs);
        const QString status = test::StatusText(preview);
        const QStringList warnings = status.split('\n');
        // Each warning takes one line, so a line break inside one would upset this count.
        QCOMPARE(warnings.size(), 3);
        QVERIFY2(warnings[0].startsWith("No daily file of the period") &&
                     warnings[0].endsWith("as in \"archive//year\"."),
                 qPrintable(status));
        QVERIFY(warnings[1].contains("uses the last three colours of its 16-colour palette") &&
                warnings[1].endsWith("first thirteen colours of the palette only."));
        QVERIFY(warnings[2].startsWith("A pause between frames below 2/100") &&
                warnings[2].endsWith("would play slower there."));
        const auto& label = test::PreviewPart<QLabel>(preview, "statusLabel");
        // The label wraps its text, so the height it needs depends on its width. The layout may
        // adapt a little later, hence the retry.
        QTRY_VERIFY(label.height() >= label.heightForWidth(label.width()));
    }

    void AWastedExportIsAskedAboutFirst() {
        const auto dialog = OpenDialogOnTheSample();
        SetText(*dialog, DataDirectoryId, folder->File("nowhere"));
        // Answers only the first question; the second export below finds no answer left here and
        // gets Yes.
        messages.answers = {MessageAnswer::No};
        DialogItemAs<QPushButton>(*dialog, CreateGifId)->click();
        QCOMPARE(messages.shown.size(), size_t{1});
        QCOMPARE(messages.shown[0].icon, MessageIcon::Exclamation);
        QCOMPARE(messages.shown[0].buttons, MessageButtons::YesNoDefaultNo);
        const QString& text = messages.shown[0].text;
        QVERIFY2(text.startsWith("No daily file of the period is in the data folder \"" +
                                 QString::fromStdString(folder->File("nowhere")) + "\""),
                 qPrintable(text));
        QVERIFY(text.contains("//year"));
        QVERIFY(text.endsWith("Create the GIF all the same?"));
        // Checked before the second click, which does write the file.
        QVERIFY(!QFileInfo::exists(QString::fromStdString(folder->File("anim.gif"))));

        messages.shown.clear();
        DialogItemAs<QPushButton>(*dialog, CreateGifId)->click();  // answered Yes
        QVERIFY(test::DecodeGif(test::ReadFileBytes(folder->File("anim.gif"))).ok);
        QVERIFY2(
            dialog->windowTitle().startsWith(
                "Glintreel - " + QString::fromStdString(folder->File("anim.gif")) + " written, "),
            qPrintable(dialog->windowTitle()));
    }

    void AMapInTheFixedColoursIsWarnedAboutOncePerFile() {
        WriteMapInTheFixedColours();
        const auto dialog = OpenDialogOnTheSample();
        SetText(*dialog, FirstMapId, folder->File("odd.bmp"));
        SetText(*dialog, FrameDelayId, "1");
        DialogItemAs<QPushButton>(*dialog, CreateGifId)->click();
        // Both warnings come in one box, not one after the other.
        QCOMPARE(messages.shown.size(), size_t{1});
        QVERIFY(messages.shown[0].text.contains(
            "uses the last three colours of its 16-colour palette"));
        QVERIFY(messages.shown[0].text.contains("A pause between frames below 2/100"));

        messages.shown.clear();
        DialogItemAs<QPushButton>(*dialog, CreateGifId)->click();
        // The map was named in the first export and is not mentioned again, while the pause is
        // warned about each time. The second box appears because the first export has already
        // written anim.gif.
        QCOMPARE(messages.shown.size(), size_t{2});  // the pause, then the overwrite question
        QVERIFY(!messages.shown[0].text.contains(
            "uses the last three colours of its 16-colour palette"));
    }
};

// Creates the application object that widgets need before any slot runs. The moc file is included
// below because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(PreviewWindowTest)
#include "PreviewWindowTest.moc"
