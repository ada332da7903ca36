// SPDX-License-Identifier: GPL-3.0-or-later
// glintreel-mapgen: writes the three sample background maps for demos and tests.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/mapgen/MapGenerator.h"
#include "version/Version.h"

namespace {

constexpr char Usage[] =
    "usage: glintreel-mapgen [--out DIR] [--help] [--version]\n"
    "Writes map-100mi.bmp, map-200mi.bmp and map-300mi.bmp (640 x 480, 4-bit) into DIR\n"
    "(default: sample-maps), one made-up landscape at the scale of each range.\n";

int Fail(const std::string& message) {
    std::fprintf(stderr, "glintreel-mapgen: %s\n", message.c_str());
    return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder = "sample-maps";
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::fputs(Usage, stdout);
            return EXIT_SUCCESS;
        }
        if (option == "--version") {
            std::fputs(glint::VersionText("glintreel-mapgen").c_str(), stdout);
            return EXIT_SUCCESS;
        }
        if (option == "--out" && i + 1 < argc) {
            folder = argv[++i];
            continue;
        }
        return Fail("unknown option or missing value: " + option + "\n" + Usage);
    }
    std::vector<std::string> written;
    const std::string error = glint::WriteSampleMaps(folder, &written);
    if (!error.empty()) {
        return Fail(error);
    }
    for (const std::string& path : written) {
        std::printf("%s\n", path.c_str());
    }
    return EXIT_SUCCESS;
}
