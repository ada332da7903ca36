// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CProgressDlg.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <algorithm>
#include <cstdio>

#include "ui/AppIcon.h"
#include "ui/DialogBuilder.h"

namespace glint {

namespace {

constexpr int ProgressBarId = 1004;
constexpr int FrameCountId = 1005;
constexpr int ProgressLineId = 1006;
constexpr int LengthId = 1007;
constexpr int PhaseId = 1009;

constexpr const char* AddingMapText = "Adding bitmap...";
constexpr const char* CreatingFileText = "Creating GIF file...";
constexpr const char* CompressingText = "Compressing image...";
constexpr const char* LengthFormat = "Length of animation: %.2f sec.";
constexpr const char* FrameCountFormat = "Number of frames: %i";
constexpr const char* ProgressLineFormat = "Progress: adding frame %i of %i";
constexpr size_t TextSize = 96;  // room for every text but absurd lengths, which are cut
constexpr int FirstBarPosition = 1;
constexpr int BarRangeMask = 0xFFFF;  // the bar's range is 16 bits wide

const char* PhaseText(ExportPhase phase) {
    switch (phase) {
        case ExportPhase::AddingMap:
            return AddingMapText;
        case ExportPhase::CreatingFile:
            return CreatingFileText;
        case ExportPhase::Compressing:
            break;
    }
    return CompressingText;
}

// Formatted by the C library, as these texts always were.
template <typename... Values>
QString FormatText(const char* format, Values... values) {
    char buffer[TextSize];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return QString::fromStdString(buffer);
}

}  // namespace

CProgressDlg::CProgressDlg()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {}

bool CProgressDlg::Create() {
    BuildDialog(*this, ProgressDialogTemplate(), LoadAppIcon());
    progressBar = DialogItemAs<QProgressBar>(*this, ProgressBarId);
    if (progressBar == nullptr) {
        return false;
    }
    setModal(false);
    show();
    CentreOnScreen(*this);
    return isVisible();
}

void DialogProgress::EnterPhase(ExportPhase phase) {
    if (dialog != nullptr) {
        SetDlgItemText(*dialog, PhaseId, QString::fromLatin1(PhaseText(phase)));
    }
}

void DialogProgress::PlanAnimation(int32_t frameCount, double lengthSeconds) {
    if (dialog == nullptr) {
        return;
    }
    SetDlgItemText(*dialog, LengthId, FormatText(LengthFormat, lengthSeconds));
    SetDlgItemText(*dialog, FrameCountId, FormatText(FrameCountFormat, frameCount));
    dialog->ProgressBar().setRange(FirstBarPosition,
                                   std::max(FirstBarPosition, frameCount & BarRangeMask));
}

void DialogProgress::FrameWritten(int32_t frame, int32_t frameCount) {
    if (dialog == nullptr) {
        return;
    }
    SetDlgItemText(*dialog, ProgressLineId, FormatText(ProgressLineFormat, frame, frameCount));
    QProgressBar& bar = dialog->ProgressBar();
    // The bar shows a position past its range as full, as a frame count above 65535 needs.
    bar.setValue(std::clamp(frame, bar.minimum(), bar.maximum()));
    dialog->raise();
    dialog->repaint();
    // Keeps the window painted and answering the window system, while clicks and keys wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace glint
