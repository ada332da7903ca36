// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <utility>

#include "purgekey/Prompter.h"

namespace glint {

// Qt message boxes with the given window caption.
class MessageBoxPrompter : public Prompter {
public:
    explicit MessageBoxPrompter(QString caption) : caption(std::move(caption)) {}

    bool AskYesNo(const std::string& question) override;
    void Tell(const std::string& text, PromptIcon icon) override;

private:
    QString caption;
};

}  // namespace glint
