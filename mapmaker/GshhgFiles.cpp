// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/GshhgFiles.h"

#include <array>
#include <filesystem>

namespace glint {
namespace {

struct ResolutionName {
    MapResolution resolution;
    const char* name;
    char letter;          // in the file names: binned_GSHHS_l.nc
    const char* package;  // the Debian package that ships it
};

constexpr std::array<ResolutionName, 5> Resolutions = {{
    {MapResolution::Crude, "crude", 'c', "gmt-gshhg-low"},
    {MapResolution::Low, "low", 'l', "gmt-gshhg-low"},
    {MapResolution::Intermediate, "intermediate", 'i', "gmt-gshhg-low"},
    {MapResolution::High, "high", 'h', "gmt-gshhg-high"},
    {MapResolution::Full, "full", 'f', "gmt-gshhg-full"},
}};

const ResolutionName* FindResolution(MapResolution resolution) {
    for (const ResolutionName& entry : Resolutions) {
        if (entry.resolution == resolution) {
            return &entry;
        }
    }
    return nullptr;
}

const char* LayerName(GshhgLayer layer) {
    switch (layer) {
        case GshhgLayer::Shore:
            return "GSHHS";
        case GshhgLayer::River:
            return "river";
        case GshhgLayer::Border:
            return "border";
    }
    return "GSHHS";
}

}  // namespace

bool ParseMapResolution(const std::string& text, MapResolution& resolution) {
    if (text == "auto") {
        resolution = MapResolution::Auto;
        return true;
    }
    for (const ResolutionName& entry : Resolutions) {
        if (text == entry.name) {
            resolution = entry.resolution;
            return true;
        }
    }
    return false;
}

MapResolution ResolutionForRange(MapResolution asked, int zoom) {
    if (asked != MapResolution::Auto) {
        return asked;
    }
    switch (zoom) {
        case 0:
            return MapResolution::High;
        case 1:
            return MapResolution::Intermediate;
        default:
            return MapResolution::Low;
    }
}

std::vector<std::string> GshhgSearchFolders() {
    return {"/usr/share/gmt-gshhg", "/usr/local/share/gmt-gshhg", "/usr/share/gmt/coast",
            "/usr/local/share/gmt/coast"};
}

std::string FindGshhgFile(GshhgLayer layer, MapResolution resolution,
                          const std::vector<std::string>& folders, std::string& error) {
    const ResolutionName* entry = FindResolution(resolution);
    if (entry == nullptr) {
        error = "No shoreline data resolution was chosen.";
        return {};
    }
    const std::string name =
        std::string("binned_") + LayerName(layer) + "_" + entry->letter + ".nc";
    for (const std::string& folder : folders) {
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        std::error_code ignored;
        if (std::filesystem::is_regular_file(path, ignored)) {
            return path.string();
        }
    }
    error = std::string("The ") + entry->name + "-resolution shoreline data (" + name +
            ") is not installed. Install the package " + entry->package +
            " (for example: sudo apt-get install " + entry->package + ").";
    return {};
}

}  // namespace glint
