// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CProgressDlg.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>

#include "dialog/ControlIds.h"
#include "ui/AppIcon.h"
#include "ui/DialogBuilder.h"

namespace glint {

CProgressDlg::CProgressDlg(StopRequest& stopRequest)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      stop(stopRequest),
      window(*this, ProgressDialogTemplate(), messages) {}

void CProgressDlg::reject() {
    stop.Request();
    if (auto* cancel = DialogItemAs<QPushButton>(*this, CancelExportId)) {
        cancel->setEnabled(false);  // once is enough; the export ends after the frame in hand
    }
}

void CProgressDlg::PumpMessages() {
    QCoreApplication::processEvents();
}

bool CProgressDlg::Create() {
    BuildDialog(*this, ProgressDialogTemplate(), LoadAppIcon());
    progressBar = DialogItemAs<QProgressBar>(*this, ProgressBarId);
    if (progressBar == nullptr) {
        return false;
    }
    if (auto* cancel = DialogItemAs<QPushButton>(*this, CancelExportId)) {
        // A plain button, as in the template: Enter must not stop an export by chance.
        cancel->setAutoDefault(false);
        connect(cancel, &QPushButton::clicked, this, &CProgressDlg::reject);
    }
    // Modal over the main dialog, which runs modal itself: a window without modality of its own
    // is blocked by it, and Cancel, Escape and the close box would never arrive.
    setWindowModality(Qt::ApplicationModal);
    show();
    CentreOnScreen(*this);
    return isVisible();
}

}  // namespace glint
