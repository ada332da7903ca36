// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include "dialog/DialogWindow.h"

class QWidget;

namespace glint {

// Shows message boxes for the dialogs; tests put in their own to answer them.
class MessageService {
public:
    virtual ~MessageService() = default;
    // A box owned by `owner`; a box given no icon gets the exclamation icon.
    virtual MessageAnswer ShowMessageBox(QWidget* owner, const QString& text, MessageIcon icon,
                                         MessageButtons buttons) = 0;
};

// Real message boxes, captioned with the executable's name without its extension.
class MessageBoxService : public MessageService {
public:
    MessageAnswer ShowMessageBox(QWidget* owner, const QString& text, MessageIcon icon,
                                 MessageButtons buttons) override;
};

// The title of the program: the executable's file name without its extension.
QString ApplicationTitle();

}  // namespace glint
