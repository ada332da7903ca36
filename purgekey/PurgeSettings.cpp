// SPDX-License-Identifier: GPL-3.0-or-later
#include "purgekey/PurgeSettings.h"

#include "purgekey/PurgeQuestion.h"

namespace glint {
namespace {

// One dot here, unlike the main program's message.
constexpr const char* AccessErrorText = "An error occured while accessing registry.";
// Covers the NotPossible outcome, in which the entries may already have been gone; it is still
// shown as an error.
constexpr const char* NotPossibleText =
    "Removing the entries was not possible. Maybe the entries did not exist anymore.";
constexpr const char* RemovedText = "Entries removed successfully.";

}  // namespace

// Question and report both go through `prompter`, so message boxes and a terminal share these
// steps. The outcome is not returned: callers cannot tell a refusal from a removal.
void PurgeSettings(Prompter& prompter, SettingsKeyStore& store) {
    if (!prompter.AskYesNo(PurgeQuestion())) {
        return;
    }
    // There is no default case, so an outcome added to DeleteOutcome needs its own case here or
    // ends without a report.
    switch (store.DeleteKey()) {
        case DeleteOutcome::AccessError:
            prompter.Tell(AccessErrorText, PromptIcon::Error);
            break;
        case DeleteOutcome::NotPossible:
            prompter.Tell(NotPossibleText, PromptIcon::Error);
            break;
        case DeleteOutcome::Removed:
            prompter.Tell(RemovedText, PromptIcon::None);
            break;
    }
}

}  // namespace glint
