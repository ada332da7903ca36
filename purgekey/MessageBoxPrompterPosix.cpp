// SPDX-License-Identifier: GPL-3.0-or-later
#include <QMessageBox>

#include "purgekey/MessageBoxPrompter.h"

namespace glint {

// Shows the prompts as modal Qt boxes, each call returning once its box is closed. A QApplication
// must exist before either method runs.
bool MessageBoxPrompter::AskYesNo(const std::string& question) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(caption),
                    QString::fromStdString(question), QMessageBox::Yes | QMessageBox::No);
    // Qt would otherwise guess the format and could render a path that looks like markup as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    // Enter therefore answers Yes, unlike the terminal prompt, where an empty line is No.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void MessageBoxPrompter::Tell(const std::string& text, PromptIcon icon) {
    QMessageBox box(icon == PromptIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace glint
