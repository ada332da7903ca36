// SPDX-License-Identifier: GPL-3.0-or-later
// glintreel-gshhg-pack FOLDER OUT: packs every binned_*.nc shoreline, river and border file
// of FOLDER into OUT as binned_*.gshhg, for the programs built without libnetcdf. Run when
// packaging; not installed.
#include <cstdio>
#include <filesystem>
#include <string>

#include "mapmaker/GshhgArrays.h"
#include "mapmaker/PackedGshhg.h"

// Goes through one folder without its subfolders and converts each matching file, stopping at the
// first failure; files packed before it stay. The exit status is 2 for a wrong argument count, 1
// for a failure and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: glintreel-gshhg-pack FOLDER OUT\n");
        return 2;
    }
    namespace fs = std::filesystem;
    int packed = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(argv[1])) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("binned_", 0) != 0 || entry.path().extension() != ".nc") {
            continue;
        }
        // The name alone decides: rivers and borders lack this prefix and are packed with the flag
        // off.
        const bool shore = name.rfind("binned_GSHHS_", 0) == 0;
        const fs::path out =
            fs::path(argv[2]) / (entry.path().stem().string() + glint::PackedGshhgExtension);
        glint::Status written = glint::Status();
        // Reading fails by exception and writing by status; both end up in written.
        try {
            const auto arrays = glint::OpenNetCdfArrays(entry.path().string());
            written = glint::WritePackedGshhg(*arrays, shore, out.string());
        } catch (const glint::GshhgReadError& error) {
            written = glint::Failure(error.what());
        }
        if (!written.Ok()) {
            std::fprintf(stderr, "glintreel-gshhg-pack: %s\n", written.Message().c_str());
            return 1;
        }
        ++packed;
    }
    // Finding nothing is a failure, so a wrong folder does not pass for success.
    if (packed == 0) {
        std::fprintf(stderr, "glintreel-gshhg-pack: no binned_*.nc files in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
