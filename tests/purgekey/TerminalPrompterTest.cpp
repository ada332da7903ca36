// SPDX-License-Identifier: GPL-3.0-or-later
#include "purgekey/TerminalPrompter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace glint {
namespace {

// Feeds typed input to TerminalPrompter through string streams and checks which answers count as
// yes and which stream a message reaches. Each answer in the table gets its own streams, so no
// input or output carries over from one case to the next.
struct Answer {
    const char* typed;
    bool yes;
};

// Only a y starts a removal: what a user types by mistake, or nothing, must leave the settings.
const Answer Answers[] = {
    {"y\n", true}, {"Y\n", true},  {"yes\n", true},     {"  y\n", true},
    {"\n", false}, {"n\n", false}, {"no\n", false},     {"x\n", false},
    {"", false},   {"j\n", false}, {"ok yes\n", false},
};

TEST(TerminalPrompter, TakesOnlyAnAnswerStartingWithYAsYes) {
    for (const Answer& answer : Answers) {
        SCOPED_TRACE(answer.typed);
        std::istringstream in(answer.typed);
        std::ostringstream out;
        std::ostringstream errors;
        TerminalPrompter prompter(in, out, errors);
        EXPECT_EQ(prompter.AskYesNo("Remove?"), answer.yes);
        // With position 0, rfind can match only at the very start, so the output must begin with
        // the question and its prompt but may go on after it.
        EXPECT_EQ(out.str().rfind("Remove? [y/N] ", 0), 0U) << out.str();
        EXPECT_EQ(errors.str(), "");
    }
}

TEST(TerminalPrompter, TellsErrorsOnTheErrorStreamAndTheRestOnTheOutput) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream errors;
    TerminalPrompter prompter(in, out, errors);
    prompter.Tell("Entries removed successfully.", PromptIcon::None);
    prompter.Tell("Removing failed.", PromptIcon::Error);
    EXPECT_EQ(out.str(), "Entries removed successfully.\n");
    EXPECT_EQ(errors.str(), "Removing failed.\n");
}

}  // namespace
}  // namespace glint
