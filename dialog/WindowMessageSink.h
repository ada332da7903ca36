// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "dialog/DialogWindow.h"
#include "reporting/MessageSink.h"

namespace glint {

// Messages of the engine and the settings store as OK boxes of a window: errors with the stop
// icon, warnings with the exclamation mark.
class WindowMessageSink : public MessageSink {
public:
    explicit WindowMessageSink(DialogWindow& owner) : window(owner) {}
    void ShowMessage(const std::string& text, MessageKind kind) override {
        window.ShowMessageBox(
            text, kind == MessageKind::Error ? MessageIcon::Stop : MessageIcon::Exclamation,
            MessageButtons::Ok);
    }

private:
    DialogWindow& window;
};

}  // namespace glint
