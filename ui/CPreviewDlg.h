// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QLocale>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "dialog/PreviewTarget.h"
#include "exportsettings/ExportSettings.h"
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
// where it covers no part of the dialog (PlacePreview); Escape closes it.
class CPreviewDlg : public QWidget, public PreviewTarget {
    Q_OBJECT
public:
    CPreviewDlg(QWidget* owner, QLocale locale);

    // Keeps the frame position where it can; a problem shows in the status line.
    void ShowSettings(const ExportSettings& settings) override;
    void ShowProblem(const std::string& text) override;

signals:
    void FrameShown(int frameNumber);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void PlaceBesideOwner();
    void OnFrameReady(const PreviewFrame& frame);
    void OnSizeCounted(quint64 settingsVersion, quint64 fileBytes);
    void ShowSummary();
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
    uint64_t shownVersion = 0;  // the settings of the frame shown
    FrameSchedule shownSchedule;
    std::optional<uint64_t> countedBytes;  // of the settings shown, once counted
    int currentDelay = 0;                  // of the frame shown, hundredths of a second
    bool placed = false;
};

}  // namespace glint
