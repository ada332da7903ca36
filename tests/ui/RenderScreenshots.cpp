// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the dialogs into PNG files for the documentation, over a generated sample archive:
//   glintreel <folder>      (built under this name: message boxes take it as their caption)
// Run it under X with a window manager (scripts/make-screenshots); the locale comes from LANG.
// Settings come from a store in memory, so the user's settings are neither read nor written.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "dialog/ControlIds.h"
#include "dialog/DateTimeText.h"
#include "dialog/ProgressReport.h"
#include "tests/support/MemoryKeyStore.h"
#include "tests/ui/PreviewParts.h"
#include "tools/mapgen/MapGenerator.h"
#include "tools/strikegen/StrikeGenerator.h"
#include "ui/CAboutDlg.h"
#include "ui/CGlintreelDlg.h"
#include "ui/CProgressDlg.h"
#include "ui/CSiteMapsDlg.h"
#include "ui/DialogBuilder.h"
#include "ui/QtUserLocale.h"

namespace {

bool SaveImage(const QPixmap& pixmap, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    if (!pixmap.save(path)) {
        std::fprintf(stderr, "ui_screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool Save(QWidget& window, const QDir& folder, const QString& name) {
    window.show();
    QTest::qWait(300);
    return SaveImage(window.grab(), folder, name);
}

// The whole screen, title bars and frames of the window manager included.
bool SaveScreen(const QDir& folder, const QString& name) {
    return SaveImage(QGuiApplication::primaryScreen()->grabWindow(0), folder, name);
}

// The sample archive and maps that the dialogs show, in `data`.
bool WriteSampleData(const QString& data) {
    glint::SampleArchiveOptions archive;
    archive.outputDirectory = data.toStdString() + "/archive";
    archive.yearFolders = true;
    if (!glint::WriteSampleArchive(archive).Ok() ||
        !glint::WriteSampleMaps(data.toStdString() + "/maps").Ok()) {
        std::fprintf(stderr, "ui_screenshots: cannot write the sample data\n");
        return false;
    }
    return true;
}

// A night of storms over the sample data, with the map, labelled rings and crosshairs.
void FillInMainDialog(glint::CGlintreelDlg& main, const QString& data) {
    const glint::QtUserLocale locale;
    const auto dateText = [&locale](const glint::COleDateTime& value) {
        return QString::fromStdString(glint::FormatDateTimeText(value, locale));
    };
    glint::SetDlgItemText(main, glint::ExportFileId, "/var/www/storms/tonight");
    glint::SetDlgItemText(main, glint::StartTimeId,
                          dateText(glint::COleDateTime(2024, 7, 14, 18, 0, 0)));
    glint::SetDlgItemText(main, glint::EndTimeId,
                          dateText(glint::COleDateTime(2024, 7, 15, 6, 0, 0)));
    glint::SetDlgItemText(main, glint::DataDirectoryId, data + "/archive//year");
    glint::SetDlgItemText(main, glint::FirstMapId, data + "/maps/map-100mi.bmp");
    glint::SetDlgItemText(main, glint::FirstRingsId, "4");
    glint::SetDlgItemText(main, glint::PersistenceId, "30");
    glint::SetDlgItemText(main, glint::RateId, "10");
    glint::DialogItemAs<QAbstractButton>(main, glint::LabelRingsId)->setChecked(true);
    glint::DialogItemAs<QAbstractButton>(main, glint::CrosshairsId)->setChecked(true);
}

// The preview beside the dialog, on a frame of the night's storms.
glint::CPreviewDlg& OpenPreviewBeside(glint::CGlintreelDlg& main) {
    main.move(8, 8);
    QTest::qWait(300);
    glint::DialogItemAs<QPushButton>(main, glint::PreviewId)
        ->click();  // it places itself beside the dialog
    glint::CPreviewDlg& preview = *glint::test::PreviewWindowOf(main);
    QTest::qWait(500);
    glint::test::Slider(preview).setValue(30);
    if (!QTest::qWaitFor([&] { return glint::test::FrameText(preview).startsWith("Frame 30 "); },
                         5000)) {
        std::fprintf(stderr, "ui_screenshots: the preview shows no frame\n");
    }
    QTest::qWait(300);
    return preview;
}

// Clicks the dialog's button `buttonId`, saves the message box it shows as `name` while
// `saved` holds, then answers it with `answer`. Returns whether everything is saved so far.
bool SaveMessageOfButton(glint::CGlintreelDlg& main, int buttonId, const QDir& folder,
                         const QString& name, QMessageBox::StandardButton answer, bool saved) {
    // Shared with the timer, which may outlive this call when no message comes.
    auto allSaved = std::make_shared<bool>(saved);
    QTimer::singleShot(500, [allSaved, folder, name, answer] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            QAbstractButton* button = box->button(answer);
            if (button == nullptr) {
                // Another message than the one wanted: said, and not saved as that one.
                std::fprintf(stderr, "%s: not saved, the dialog said: %s\n",
                             name.toLocal8Bit().constData(), box->text().toLocal8Bit().constData());
                *allSaved = false;
                box->reject();
                return;
            }
            *allSaved = *allSaved && SaveImage(box->grab(), folder, name);
            button->click();
        }
    });
    glint::DialogItemAs<QPushButton>(main, buttonId)->click();
    return *allSaved;
}

// The warning of a data folder without files, as "Create GIF" shows it, answered No. The
// export file lies in a folder that exists, which is checked first.
bool SaveNoFilesWarning(glint::CGlintreelDlg& main, const QString& data, const QDir& folder,
                        bool saved) {
    glint::SetDlgItemText(main, glint::ExportFileId, data + "/tonight");
    glint::SetDlgItemText(main, glint::DataDirectoryId, "/home/weather/tempestra");
    return SaveMessageOfButton(main, 1, folder, "warning.png", QMessageBox::No, saved);
}

// The message of "Exit" that names a field it could not store, answered OK; the dialog then
// closes as Exit does.
bool SaveExitMessage(glint::CGlintreelDlg& main, const QDir& folder, bool saved) {
    glint::SetDlgItemText(main, glint::PersistenceId, "30cx");
    return SaveMessageOfButton(main, 2, folder, "exit-message.png", QMessageBox::Ok, saved);
}

class SilentMapProgress : public glint::MapProgress {
    void MapStarted(int, int, const std::string&) override {}
};

// "Make maps for my site" after maps could not be written into its folder: the message over
// it, on the whole screen, then answered OK.
bool SaveSiteMapsFailure(glint::MessageService& messages, const QDir& folder, bool saved) {
    const glint::SiteSettings site{"46.2", "6.15", "/proc/weather/maps"};
    const auto makeMaps = [](const glint::SiteSettings&, const glint::SiteMapRequest& request,
                             const std::string& mapFolder) {
        SilentMapProgress progress;
        return glint::WriteSiteMaps(request, mapFolder, progress).Error();
    };
    glint::CSiteMapsDlg siteMaps(nullptr, messages, site, makeMaps);
    glint::CentreOnScreen(siteMaps);
    auto allSaved = std::make_shared<bool>(saved);
    QTimer::singleShot(500, [&siteMaps] { siteMaps.accept(); });
    QTimer::singleShot(1500, [allSaved, folder, &siteMaps] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Below the site window, which shows what was typed.
            box->move(siteMaps.frameGeometry().left(), siteMaps.frameGeometry().bottom() + 8);
            QTest::qWait(300);
            *allSaved = *allSaved && SaveScreen(folder, "site-maps-failure.png");
            box->button(QMessageBox::Ok)->click();
        }
        siteMaps.reject();
    });
    siteMaps.exec();
    return *allSaved;
}

// The progress dialog part way through an export.
void ShowProgressPartWay(glint::CProgressDlg& progress) {
    progress.Create();
    glint::ProgressReport reports(&progress.Window());
    reports.EnterPhase(glint::ExportPhase::Compressing);
    reports.PlanAnimation(73, 73.5);
    reports.FrameWritten(30, 73);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    folder.mkpath(QStringLiteral("."));
    const QString data = QDir::temp().filePath(QStringLiteral("glintreel-screenshots"));
    if (!WriteSampleData(data)) {
        return 1;
    }

    glint::test::MemoryKeyStore store;
    glint::MessageBoxService messages;
    glint::CGlintreelDlg main(store, messages);
    FillInMainDialog(main, data);
    glint::CentreOnScreen(main);
    bool saved = Save(main, folder, "main-dialog.png");
    glint::CPreviewDlg& preview = OpenPreviewBeside(main);
    saved = saved && SaveImage(preview.grab(), folder, "preview-window.png") &&
            SaveScreen(folder, "dialog-and-preview.png");
    preview.hide();
    saved = SaveNoFilesWarning(main, data, folder, saved);
    saved = SaveExitMessage(main, folder, saved);
    main.hide();

    glint::StopRequest stop;
    glint::CProgressDlg progress(stop);
    ShowProgressPartWay(progress);
    glint::CAboutDlg about;
    saved = saved && Save(progress, folder, "progress-dialog.png") &&
            Save(about, folder, "about-box.png");
    const glint::SiteSettings site{"46.2", "6.15", "/home/weather/.local/share/glintreel/maps"};
    progress.hide();
    about.hide();
    saved = SaveSiteMapsFailure(messages, folder, saved);
    glint::CSiteMapsDlg siteMaps(nullptr, messages, site, {});
    saved = saved && Save(siteMaps, folder, "site-maps-dialog.png");
    std::filesystem::remove_all(data.toStdString());
    return saved ? 0 : 1;
}
