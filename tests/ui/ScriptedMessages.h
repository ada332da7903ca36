// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QStringList>
#include <deque>
#include <vector>

#include "ui/MessageService.h"

namespace glint::test {

struct ShownMessage {
    QString text;
    MessageIcon icon;
    MessageButtons buttons;
};

// Records every message box and answers from a script (Yes when the script runs out).
class ScriptedMessages : public MessageService {
public:
    MessageAnswer ShowMessageBox(QWidget*, const QString& text, MessageIcon icon,
                                 MessageButtons buttons) override {
        shown.push_back({text, icon, buttons});
        // Boxes with just an OK button return before the script is touched, so a queued answer
        // waits for the next box that offers a choice.
        if (buttons == MessageButtons::Ok) {
            return MessageAnswer::Ok;
        }
        if (answers.empty()) {
            return MessageAnswer::Yes;
        }
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    QStringList Texts() const {
        QStringList texts;
        for (const ShownMessage& message : shown) {
            texts.append(message.text);
        }
        return texts;
    }

    std::vector<ShownMessage> shown;
    std::deque<MessageAnswer> answers;
};

}  // namespace glint::test
