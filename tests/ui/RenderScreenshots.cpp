// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the main, progress and about dialogs into PNG files for the documentation:
//   ui_screenshots <folder>
// Settings come from a store in memory, so the user's settings are neither read nor written.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>

#include "keystore/MemoryKeyStore.h"
#include "ui/CAboutDlg.h"
#include "ui/CGlintreelDlg.h"
#include "ui/CProgressDlg.h"
#include "ui/DialogBuilder.h"

namespace {

bool Save(QWidget& dialog, const QDir& folder, const QString& name) {
    dialog.show();
    QApplication::processEvents();
    const QString path = folder.filePath(name);
    if (!dialog.grab().save(path)) {
        std::fprintf(stderr, "ui_screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    dialog.hide();
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ui_screenshots <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    glint::MemoryKeyStore store;
    glint::MessageBoxService messages;

    glint::CGlintreelDlg main(store, messages);
    glint::SetDlgItemText(main, 1000, "/var/www/storms/today");
    glint::SetDlgItemText(main, 1013, "/home/weather/tempestra");
    glint::SetDlgItemText(main, 1006, "/home/weather/maps/100mi.bmp");

    glint::CProgressDlg progress;
    progress.Create();
    glint::DialogProgress reports(&progress);
    reports.SetItemText(glint::ProgressItem::Length, "Length of animation: 25.50 sec.");
    reports.SetItemText(glint::ProgressItem::FrameCount, "Number of frames: 25");
    reports.SetItemText(glint::ProgressItem::Progress, "Progress: adding frame 10 of 25");
    reports.SetItemText(glint::ProgressItem::Phase, "Compressing image...");
    reports.SetBarRange(1, 25);
    reports.SetBarPosition(10);

    glint::CAboutDlg about;
    const bool saved = Save(main, folder, "main-dialog.png") &&
                       Save(progress, folder, "progress-dialog.png") &&
                       Save(about, folder, "about-box.png");
    return saved ? 0 : 1;
}
