// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <QIcon>
#include <QString>

#include "dialog/DialogTemplate.h"

namespace glint {

// Creates the template's controls on `dialog` in template order (so the tab order follows it),
// placed in dialog units of the dialog font. Each control's objectName is its id; radio groups
// become exclusive button groups. `icon` fills the template's icon control.
void BuildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate, const QIcon& icon);

// The control with id `id`, or null.
QWidget* DialogItem(const QWidget& dialog, int id);

template <typename Control>
Control* DialogItemAs(const QWidget& dialog, int id) {
    return qobject_cast<Control*>(DialogItem(dialog, id));
}

// Sets the text of a static, edit or button control; does nothing for a missing id.
void SetDlgItemText(const QWidget& dialog, int id, const QString& text);

// Moves a top-level window to the middle of its screen.
void CentreOnScreen(QWidget& window);

}  // namespace glint
