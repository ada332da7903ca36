// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CExtrasDlg.h"

#include <QCheckBox>
#include <QPushButton>

#include "dialog/ControlIds.h"
#include "dialog/DialogTemplate.h"
#include "ui/AppIcon.h"
#include "ui/DialogBuilder.h"

namespace glint {

// Builds the extras window and passes its clicks to the ExtrasDialog, which works on the controls
// through `window` and decides whether OK may close it.
CExtrasDlg::CExtrasDlg(QWidget* owner, MessageService& messages, ExportSettings& record)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      window(*this, ExtrasDialogTemplate(), messages),
      behaviour(window, locale, record) {
    BuildDialog(*this, ExtrasDialogTemplate(), LoadAppIcon());
    connect(DialogItemAs<QPushButton>(*this, ExtrasOkId), &QPushButton::clicked, this,
            &CExtrasDlg::accept);
    connect(DialogItemAs<QPushButton>(*this, ExtrasCancelId), &QPushButton::clicked, this,
            &QDialog::reject);
    // Qt sends clicked for the user's action but not for setChecked, so setting the box from code
    // does not call ToggleAgeColours.
    connect(DialogItemAs<QCheckBox>(*this, AgeColoursId), &QCheckBox::clicked, this,
            [this] { behaviour.ToggleAgeColours(); });
    // Comes last, once the controls exist and are connected.
    behaviour.Start();
}

// A refusal leaves the window open.
void CExtrasDlg::accept() {
    if (behaviour.Accept()) {
        QDialog::accept();
    }
}

}  // namespace glint
