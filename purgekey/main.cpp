// SPDX-License-Identifier: GPL-3.0-or-later
// purgekey: removes the settings that Glintreel keeps for the current user.
#include <cstdio>
#include <string>

#include "purgekey/PurgekeyApp.h"
#include "version/Version.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::fputs(glint::VersionText("purgekey").c_str(), stdout);
        return 0;
    }
    return glint::RunPurgekey(argc, argv);
}
