// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CProgressDlg.h"

#include <QProgressBar>

#include "dialog/ControlIds.h"
#include "ui/AppIcon.h"
#include "ui/DialogBuilder.h"

namespace glint {

CProgressDlg::CProgressDlg()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      window(*this, ProgressDialogTemplate(), messages) {}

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

}  // namespace glint
