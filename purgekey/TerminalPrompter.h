// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <iosfwd>

#include "purgekey/Prompter.h"

namespace glint {

// The remover's questions on a terminal, for a session without a display (over SSH): the
// question ends in "[y/N]" and only an answer starting with y or Y is Yes; an empty line or
// the end of input is No. Errors go to `errors`, other texts to `out`.
class TerminalPrompter : public Prompter {
public:
    TerminalPrompter(std::istream& input, std::ostream& output, std::ostream& errorOutput)
        : in(input), out(output), errors(errorOutput) {}

    bool AskYesNo(const std::string& question) override;
    void Tell(const std::string& text, PromptIcon icon) override;

private:
    std::istream& in;
    std::ostream& out;
    std::ostream& errors;
};

}  // namespace glint
