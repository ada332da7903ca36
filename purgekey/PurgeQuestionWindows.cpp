// SPDX-License-Identifier: GPL-3.0-or-later
#include "purgekey/PurgeQuestion.h"

namespace glint {

// Returns a fixed question that speaks of registry entries in general and names no key.
std::string PurgeQuestion() {
    return "This program will remove the registry entries created and used by Glintreel for "
           "Tempestra data.\nDo you wish to continue?";
}

}  // namespace glint
