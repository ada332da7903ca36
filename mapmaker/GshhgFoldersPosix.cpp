// SPDX-License-Identifier: GPL-3.0-or-later
// Where Linux keeps the shoreline data: the folders of Debian's gmt-gshhg packages.
#include "mapmaker/GshhgFiles.h"
#include "text/JoinWords.h"

namespace glint {

// Gives the Linux answers to where shoreline files are looked for and how messages name them, with
// fixed folder paths and text put together from the package names the caller passes in. The order
// of the folders counts, since a file is taken from the first one that has it.
std::vector<std::string> GshhgSearchFolders() {
    return {"/usr/share/gmt-gshhg", "/usr/local/share/gmt-gshhg", "/usr/share/gmt/coast",
            "/usr/local/share/gmt/coast"};
}

std::string GshhgFoldersText() {
    return "the GSHHG shoreline files (binned_*.nc) in /usr/share/gmt-gshhg or\n"
           "/usr/share/gmt/coast (or the same under /usr/local/share), from the packages\n"
           "gmt-gshhg-low, gmt-gshhg-high and gmt-gshhg-full";
}

std::string InstalledGshhgExtension() {
    return ".nc";
}

std::string GshhgPackageNote(const std::string& package) {
    return " (package " + package + ")";
}

std::string GshhgInstallAdvice(const std::vector<MapResolution>&,
                               const std::vector<std::string>& packages) {
    std::string command = "sudo apt-get install";
    for (const std::string& package : packages) {
        command += " " + package;
    }
    // One package gives "Install the package gmt-gshhg-low", two give "Install the packages"; the
    // apt-get command lists the same names.
    return "Install the package" + std::string(packages.size() > 1 ? "s " : " ") +
           JoinWords(packages, " and ") + " (for example: " + command + ").";
}

}  // namespace glint
