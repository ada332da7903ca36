// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace glint {

// The five resolutions of the shoreline data, coarsest first; Auto picks one per range.
enum class MapResolution { Auto, Crude, Low, Intermediate, High, Full };

// The three kinds of binned data files.
enum class GshhgLayer { Shore, River, Border };

// "crude", "low", ... "full", or "auto"; nothing for any other text.
std::optional<MapResolution> ParseMapResolution(const std::string& text);

// The resolution drawn for a range when Auto is asked: high, intermediate, low for 100, 200,
// 300 mi (`zoom` 0-2); any other resolution is kept.
MapResolution ResolutionForRange(MapResolution asked, int zoom);

// The folders searched for the binned files: on Linux the Debian packages' folder first, on
// Windows the user's own folder, then the one the installer fills.
std::vector<std::string> GshhgSearchFolders();

// Where the data is looked for and where it comes from, for the programs' help.
std::string GshhgFoldersText();

// How this platform's messages name the data: the files' extension as installed here (".nc"
// on Linux, ".gshhg" on Windows), a note naming the Debian package that holds a resolution
// (" (package gmt-gshhg-full)"; empty where there are no such packages), and the sentence that
// tells how to install the missing `resolutions`, whose Debian packages are `packages`.
std::string InstalledGshhgExtension();
std::string GshhgPackageNote(const std::string& package);
std::string GshhgInstallAdvice(const std::vector<MapResolution>& resolutions,
                               const std::vector<std::string>& packages);

// A binned data file: one layer at one (not Auto) resolution.
struct GshhgFile {
    GshhgLayer layer;
    MapResolution resolution;
};

// The path of the file, netCDF (.nc) or packed (.gshhg), in the first folder that has it;
// nothing when none does.
std::optional<std::string> FindGshhgFile(const GshhgFile& file,
                                         const std::vector<std::string>& folders);

// The installed file of a layer at the resolution nearest the one asked, the finer at equal
// distance; nothing when no resolution of the layer is installed.
struct FoundGshhgFile {
    std::string path;
    MapResolution resolution;
};
std::optional<FoundGshhgFile> FindNearestGshhgFile(const GshhgFile& asked,
                                                   const std::vector<std::string>& folders);

// The sentence for maps drawn at another resolution than asked: that the asked one is not
// installed, its package, and the maps (by their ranges in miles) with the resolution used.
std::string SubstituteSentence(MapResolution asked, MapResolution used,
                               const std::vector<int>& miles);

// The sentence for files that are not installed: their resolutions, file names and every
// Debian package that installs them. `missing` is not empty.
std::string MissingDataMessage(const std::vector<GshhgFile>& missing);

}  // namespace glint
