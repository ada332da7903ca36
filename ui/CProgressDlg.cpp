// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CProgressDlg.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <algorithm>

#include "ui/AppIcon.h"
#include "ui/DialogBuilder.h"

namespace glint {

namespace {

constexpr int ProgressBarId = 1004;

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

void DialogProgress::SetItemText(ProgressItem item, const std::string& text) {
    if (dialog != nullptr) {
        SetDlgItemText(*dialog, static_cast<int>(item), QString::fromStdString(text));
    }
}

void DialogProgress::SetBarRange(int low, int high) {
    if (dialog != nullptr) {
        dialog->ProgressBar().setRange(low, std::max(low, high));
    }
}

void DialogProgress::SetBarPosition(int position) {
    if (dialog != nullptr) {
        QProgressBar& bar = dialog->ProgressBar();
        // The bar shows a position past its range as full, as a frame count above 65535 needs.
        bar.setValue(std::clamp(position, bar.minimum(), bar.maximum()));
    }
}

void DialogProgress::FrameDone() {
    if (dialog == nullptr) {
        return;
    }
    dialog->raise();
    dialog->repaint();
    // Keeps the window painted and answering the window system, while clicks and keys wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace glint
