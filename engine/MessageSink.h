// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace glint {

enum class MessageIcon { None, Stop, Exclamation, Question, Information };

// Where the engine and the settings store send messages for the user (a message box in the
// GUI, a warning line in the command line). The engine never shows a window itself.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void ShowMessage(const std::string& text, MessageIcon icon) = 0;
};

}  // namespace glint
