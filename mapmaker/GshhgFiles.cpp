// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/GshhgFiles.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <filesystem>

#include "io/Utf8Path.h"
#include "mapmaker/PackedGshhg.h"
#include "text/JoinWords.h"

namespace glint {
namespace {

// Maps a layer and a resolution to a data file's name, searches folders for it and words the
// messages for data that is not installed. The Resolutions table ties each resolution to its name,
// file letter and package, and the other functions look it up there. FindNearestGshhgFile repeats
// FindGshhgFile for neighbouring resolutions when the asked one is absent. Auto has no entry in
// the table, so ResolutionForRange has to turn it into a real resolution before a file name is
// built.
struct ResolutionName {
    MapResolution resolution;
    const char* name;
    char letter;          // in the file names: binned_GSHHS_l.nc
    const char* package;  // the Debian package that ships it
};

// The order matters: MissingDataMessage relies on coarsest first to list the finest first. The
// number of entries also bounds the search in FindNearestGshhgFile.
constexpr std::array<ResolutionName, 5> Resolutions = {{
    {MapResolution::Crude, "crude", 'c', "gmt-gshhg-low"},
    {MapResolution::Low, "low", 'l', "gmt-gshhg-low"},
    {MapResolution::Intermediate, "intermediate", 'i', "gmt-gshhg-low"},
    {MapResolution::High, "high", 'h', "gmt-gshhg-high"},
    {MapResolution::Full, "full", 'f', "gmt-gshhg-full"},
}};

// Null for Auto and for values outside the table, which is how FindNearestGshhgFile notices a step
// past either end. The pointer is into the constant table, so it stays valid.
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

// The name without its extension: binned_GSHHS_l.
std::string BaseName(const GshhgFile& file) {
    // Auto has no letter; FindResolution returns null for it, and the next statement reads through
    // that pointer.
    assert(file.resolution != MapResolution::Auto);
    return std::string("binned_") + LayerName(file.layer) + "_" +
           FindResolution(file.resolution)->letter;
}

// The name as MissingDataMessage shows it, with a single extension; the search in FindGshhgFile
// tries both.
std::string FileName(const GshhgFile& file) {
    return BaseName(file) + InstalledGshhgExtension();
}

}  // namespace

// The match is exact and case counts. "auto" is tested apart because the table does not hold it.
std::optional<MapResolution> ParseMapResolution(const std::string& text) {
    if (text == "auto") {
        return MapResolution::Auto;
    }
    for (const ResolutionName& entry : Resolutions) {
        if (text == entry.name) {
            return entry.resolution;
        }
    }
    return std::nullopt;
}

// An explicit choice wins over the zoom. Auto never leads to crude or full; those are returned
// only when asked for.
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

std::optional<std::string> FindGshhgFile(const GshhgFile& file,
                                         const std::vector<std::string>& folders) {
    // The netCDF file of the packages, or the packed form made from it.
    const std::string base = BaseName(file);
    // Folder order outranks the form of the file: a packed file in the first folder is taken
    // before a .nc file in the second.
    for (const std::string& folder : folders) {
        for (const char* extension : {".nc", PackedGshhgExtension}) {
            const std::filesystem::path path =
                PathFromUtf8(folder) / PathFromUtf8(base + extension);
            // With an error code the test does not throw, so a folder that is missing or cannot be
            // read counts as not holding the file.
            std::error_code ignored;
            if (std::filesystem::is_regular_file(path, ignored)) {
                return Utf8FromPath(path);
            }
        }
    }
    return std::nullopt;
}

std::optional<FoundGshhgFile> FindNearestGshhgFile(const GshhgFile& asked,
                                                   const std::vector<std::string>& folders) {
    // Resolutions go coarsest first in the enumeration: one step finer, then one coarser, ...
    const int at = static_cast<int>(asked.resolution);
    // Asked for low, this tries low, intermediate, crude, high and full. Distance 0 tries the
    // asked resolution itself, and with five entries no two are more than 4 apart.
    for (int distance = 0; distance < static_cast<int>(Resolutions.size()); ++distance) {
        for (const int step : {distance, -distance}) {
            const auto resolution = static_cast<MapResolution>(at + step);
            if (FindResolution(resolution) == nullptr) {
                continue;
            }
            if (auto path = FindGshhgFile({asked.layer, resolution}, folders)) {
                return FoundGshhgFile{std::move(*path), resolution};
            }
        }
    }
    return std::nullopt;
}

// Both resolutions must be in the table, so neither may be Auto. The count of ranges only chooses
// between "map uses" and "maps use".
std::string SubstituteSentence(MapResolution asked, MapResolution used,
                               const std::vector<int>& miles) {
    std::vector<std::string> ranges;
    for (const int range : miles) {
        ranges.push_back(std::to_string(range));
    }
    const ResolutionName& entry = *FindResolution(asked);
    return std::string("The ") + entry.name + "-resolution shoreline data is not installed" +
           GshhgPackageNote(entry.package) + ": the " + JoinWords(ranges, " and ") + " mi map" +
           (miles.size() > 1 ? "s use" : " uses") + " the " + FindResolution(used)->name +
           " resolution.";
}

std::string MissingDataMessage(const std::vector<GshhgFile>& missing) {
    // One file of each resolution names it; the resolutions go finest first.
    std::vector<GshhgFile> named;
    // Walking the table coarsest first and inserting at the front turns the order round: missing
    // low and high files end up as high, low. The break keeps one file for each resolution, the
    // first in `missing`, even when several layers lack it.
    for (const ResolutionName& entry : Resolutions) {
        for (const GshhgFile& file : missing) {
            if (file.resolution == entry.resolution) {
                named.insert(named.begin(), file);
                break;
            }
        }
    }
    std::vector<MapResolution> resolutions;
    std::vector<std::string> names;
    std::vector<std::string> files;
    std::vector<std::string> packages;
    for (const GshhgFile& file : named) {
        const ResolutionName& entry = *FindResolution(file.resolution);
        resolutions.push_back(file.resolution);
        // The hyphen is left hanging so that the word "resolution" after the joined list completes
        // each name.
        names.push_back(std::string(entry.name) + "-");
        files.push_back(FileName(file));
        // Crude, low and intermediate share a package, which should be named only once.
        if (std::find(packages.begin(), packages.end(), entry.package) == packages.end()) {
            packages.emplace_back(entry.package);
        }
    }
    return "The " + JoinWords(names, " and ") + "resolution shoreline data (" +
           JoinWords(files, ", ") + ") is not installed. " +
           GshhgInstallAdvice(resolutions, packages);
}

}  // namespace glint
