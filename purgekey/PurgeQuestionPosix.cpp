// SPDX-License-Identifier: GPL-3.0-or-later
#include "keystore/UserSettings.h"
#include "purgekey/PurgeQuestion.h"

namespace glint {

// Builds the question with the full path of the settings file on its own line, so the user sees
// which file would go.
std::string PurgeQuestion() {
    return "This program will remove the settings file created and used by Glintreel for "
           "Tempestra data:\n" +
           UserSettingsPath() + "\nDo you wish to continue?";
}

}  // namespace glint
