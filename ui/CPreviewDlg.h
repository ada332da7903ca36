// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QLocale>
#include <QTimer>
#include <QWidget>

#include "engine/ExportSettings.h"
#include "ui/PreviewWorker.h"
#include "ui/ScaledPicture.h"

class QLabel;
class QKeyEvent;
class QShowEvent;
class QPushButton;
class QSlider;

namespace glint {

// A window beside the main dialog that shows any frame of the export, as large as the window
// allows, renders off the user-interface thread and plays at the animation's own pace. It opens
// on the side of the dialog with room, never larger than the screen; Escape closes it.
class CPreviewDlg : public QWidget {
    Q_OBJECT
public:
    CPreviewDlg(QWidget* owner, QLocale locale);

    // Shows the export of `settings`, keeping the frame position where it can.
    void SetSettings(const ExportSettings& settings);
    // A field of the dialog is not valid: say so in the status line and keep the last picture.
    void ShowProblem(const QString& text);

signals:
    void FrameShown(int frameNumber);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void PlaceBesideOwner();
    void MakeRoomForStatus();
    void OnFrameReady(const PreviewFrame& frame);
    void TogglePlaying();
    void ShowNextFrame();

    PreviewWorker worker;
    QLocale locale;
    ScaledPicture* picture;
    QSlider* slider;
    QPushButton* playButton;
    QLabel* frameLabel;
    QLabel* summaryLabel;
    QLabel* statusLabel;
    QTimer playTimer;
    QString problem;
    int currentDelay = 0;  // of the frame shown, hundredths of a second
    bool placed = false;
};

}  // namespace glint
