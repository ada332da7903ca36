// SPDX-License-Identifier: GPL-3.0-or-later
#include "purgekey/TerminalPrompter.h"

#include <istream>
#include <ostream>
#include <string>

namespace glint {

// Asks and reports on the streams given at construction, which are held by reference and must
// outlive the prompter.
bool TerminalPrompter::AskYesNo(const std::string& question) {
    out << question << " [y/N] " << std::flush;
    std::string answer;
    if (!std::getline(in, answer)) {
        out << '\n';  // the prompt's line ends even when the input did
        return false;
    }
    // Only the first character after blanks and tabs decides: "  yes" is Yes, while "ok" and a
    // blank line are No.
    const size_t first = answer.find_first_not_of(" \t");
    return first != std::string::npos && (answer[first] == 'y' || answer[first] == 'Y');
}

void TerminalPrompter::Tell(const std::string& text, PromptIcon icon) {
    (icon == PromptIcon::Error ? errors : out) << text << '\n' << std::flush;
}

}  // namespace glint
