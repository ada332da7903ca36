// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

namespace glint {

// How grave a message is, for the front end to show it so.
enum class MessageKind {
    Error,    // something the user chose cannot be used (a map refused)
    Warning,  // something went wrong around the work (settings not stored)
};

// Where the engine and the settings store send messages for the user (a message box in the
// GUI, a warning line in the command line). The engine never shows a window itself.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void ShowMessage(const std::string& text, MessageKind kind) = 0;
};

// Keeps the texts of the messages, in order, for a caller that shows them its own way (the
// preview's notes, one box of warnings).
class CollectedMessages : public MessageSink {
public:
    void ShowMessage(const std::string& text, MessageKind) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

}  // namespace glint
