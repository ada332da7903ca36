// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

#include "io/Status.h"
#include "mapmaker/GshhgFiles.h"
#include "mapmaker/MapBitmap.h"

namespace glint {

// Strike offset units per mile: 7680 units are the 300 mi edge of the map.
inline constexpr double DefaultUnitsPerMile = 25.6;

struct SiteMapRequest {
    double latitude = 0;   // degrees north, -90 to 90
    double longitude = 0;  // degrees east, -180 to 360
    MapResolution resolution = MapResolution::Auto;
    double unitsPerMile = DefaultUnitsPerMile;
    std::vector<std::string> dataFolders = GshhgSearchFolders();
};

// Told before each map is drawn; calls come from the thread that makes the maps.
class MapProgress {
public:
    virtual ~MapProgress() = default;
    virtual void MapStarted(int index, int count, const std::string& fileName) = 0;
};

// Fails when the site or scale is not usable, with a sentence saying what is wrong.
Status CheckSiteMapRequest(const SiteMapRequest& request);

// A resolution that is not installed is drawn at the installed one nearest to it (the finer
// of two as near). Fails when no resolution of a layer the request needs is installed, with a
// sentence naming every Debian package to install.
Status FindMissingMapData(const SiteMapRequest& request);

// Draws the map of the range `zoom` (0-2) around the site: sea, land, lakes, islands and ponds
// filled by their level, rivers and borders as lines, in colours 0-12, in the geometry that
// strikes are plotted in. A failure says what failed.
Status DrawSiteMap(const SiteMapRequest& request, int zoom, MapPicture& picture);

struct WrittenSiteMaps {
    std::vector<std::string> paths;  // of the 100, 200 and 300 mi maps
    // One line for the user when a resolution asked is not installed and another was drawn:
    // which, for which maps, and the package that has it. Empty otherwise.
    std::string note;
};

// Checks the request and the data, then writes map-100mi.bmp, map-200mi.bmp and
// map-300mi.bmp into `folder` (created if missing) as one set: when any of them cannot be
// written, the folder keeps all its earlier maps.
Expected<WrittenSiteMaps> WriteSiteMaps(const SiteMapRequest& request, const std::string& folder,
                                        MapProgress& progress);

}  // namespace glint
