// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace glint {

enum class PromptIcon { None, Error };

// The remover's two kinds of message box, behind an interface so tests can answer them.
class Prompter {
public:
    virtual ~Prompter() = default;
    // Yes and No buttons with the question-mark icon; true only for Yes.
    virtual bool AskYesNo(const std::string& question) = 0;
    // An OK button with `icon`.
    virtual void Tell(const std::string& text, PromptIcon icon) = 0;
};

}  // namespace glint
