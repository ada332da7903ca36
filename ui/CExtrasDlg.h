// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>

#include "dialog/ExtrasDialog.h"
#include "exportsettings/ExportSettings.h"
#include "ui/MessageService.h"
#include "ui/QtDialogWindow.h"
#include "ui/QtUserLocale.h"

namespace glint {

// The extras window (template 131) over the main dialog; its behaviour is ExtrasDialog's.
// "OK" takes the extras into `record` when they are valid; "Cancel" and Escape leave it.
class CExtrasDlg : public QDialog {
    Q_OBJECT
public:
    CExtrasDlg(QWidget* owner, MessageService& messages, ExportSettings& record);
    void accept() override;

private:
    QtUserLocale locale;
    QtDialogWindow window;
    ExtrasDialog behaviour;
};

}  // namespace glint
