// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CAboutDlg.h"

#include <QPushButton>

#include "ui/AppIcon.h"
#include "ui/DialogBuilder.h"

namespace glint {

namespace {

// Builds the about box from its template and has the OK button, looked up by this id, close it.
constexpr int OkId = 1;

}  // namespace

CAboutDlg::CAboutDlg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    BuildDialog(*this, AboutDialogTemplate(), LoadAppIcon());
    // Without a push button of that id, nothing is connected.
    if (auto* ok = DialogItemAs<QPushButton>(*this, OkId)) {
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
}

}  // namespace glint
