// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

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

// Empty when the site and scale are usable, else a sentence saying what is wrong.
std::string CheckSiteMapRequest(const SiteMapRequest& request);

// Whether this build makes maps from shoreline data (it needs libnetcdf and PROJ).
bool SiteMapsBuilt();

// Empty when every data file the request needs is installed, else a sentence naming the
// Debian package to install.
std::string FindMissingMapData(const SiteMapRequest& request);

// Draws the map of the range `zoom` (0-2) around the site: sea, land, lakes, islands and ponds
// filled by their level, rivers and borders as lines, in colours 0-12, in the geometry that
// strikes are plotted in. Empty on success, else a sentence saying what failed.
std::string DrawSiteMap(const SiteMapRequest& request, int zoom, MapPicture& picture);

// Checks the request and the data, then writes map-100mi.bmp, map-200mi.bmp and
// map-300mi.bmp into `folder` (created if missing) as one set: when any of them cannot be
// written, the folder keeps all its earlier maps. `written` receives their paths.
std::string WriteSiteMaps(const SiteMapRequest& request, const std::string& folder,
                          MapProgress& progress, std::vector<std::string>& written);

}  // namespace glint
