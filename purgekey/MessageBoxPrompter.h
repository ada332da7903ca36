// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <utility>

#include "purgekey/Prompter.h"

namespace glint {

// The system's message boxes (Qt's on POSIX, the Windows API's on Windows) with the given
// caption, in UTF-8.
class MessageBoxPrompter : public Prompter {
public:
    explicit MessageBoxPrompter(std::string title) : caption(std::move(title)) {}

    bool AskYesNo(const std::string& question) override;
    void Tell(const std::string& text, PromptIcon icon) override;

private:
    std::string caption;
};

}  // namespace glint
