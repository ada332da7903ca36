// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MessageService.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace glint {

namespace {

// Shows the program's message boxes through QMessageBox and translates between its icons, buttons
// and results and the program's own. A request without an icon shares the warning icon with the
// exclamation.
QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Stop:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::None:
        case MessageIcon::Exclamation:
            break;
    }
    return QMessageBox::Warning;
}

}  // namespace

MessageAnswer MessageBoxService::ShowMessageBox(QWidget* owner, const QString& text,
                                                MessageIcon icon, MessageButtons buttons) {
    // Every choice but Ok shows the Yes and No pair; the variants differ in the default button
    // alone.
    const bool yesNo = buttons != MessageButtons::Ok;
    QMessageBox box(BoxIcon(icon), ApplicationTitle(), text,
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, owner);
    box.setDefaultButton(buttons == MessageButtons::YesNoDefaultNo ? QMessageBox::No
                         : yesNo                                   ? QMessageBox::Yes
                                                                   : QMessageBox::Ok);
    const int answer = box.exec();
    // A box with a single button has one answer, however it was closed.
    if (!yesNo) {
        return MessageAnswer::Ok;
    }
    // Whatever is not a clear Yes counts as No.
    return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

QString ApplicationTitle() {
    // Strips the last extension only: "tool.1.exe" gives "tool.1".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

}  // namespace glint
