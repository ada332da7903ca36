// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/SiteMaps.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "exportsettings/ExportSettings.h"
#include "io/FileSet.h"
#include "mapmaker/GshhgReader.h"
#include "mapmaker/MapLine.h"
#include "mapmaker/RangeGrid.h"
#include "mapmaker/ShoreFill.h"
#include "mapmaker/SiteProjection.h"

namespace glint {
namespace {

constexpr double MetresPerMile = 1609.344;
constexpr double EarthRadius = 6371000;  // metres; the cap only needs to be generous
constexpr double CapMargin = 1.05;
constexpr double Pi = 3.14159265358979323846;
// At 1.2 units per mile the 300 mi map's corners lie 131 degrees of arc from the site (138
// with the margin), so no bin that the map needs comes near the far side of the earth, where
// the projection tears apart; fewer units would soon show the whole earth and beyond.
constexpr double MinUnitsPerMile = 1.2;
constexpr double MaxUnitsPerMile = 1000;

// Palette indices; 13-15 stay free for the overlay, strike and clock colours.
enum Colour : uint8_t {
    Panel,
    Sea,
    Land,
    Lake,
    Island,
    Pond,
    Coast,
    LakeShore,
    River,
    Border,
    StateBorder,
    Spare1,
    Spare2,
    ColourCount,
};
static_assert(ColourCount <= OverlayColour, "colours 13-15 belong to the overlay");

// Dark, muted colours: the teal rings, yellow strikes and white clock stand out over all.
constexpr Palette Colours = {
    12,  16,  24,   // Panel
    18,  32,  52,   // Sea
    46,  56,  40,   // Land
    34,  62,  92,   // Lake
    52,  62,  44,   // Island
    38,  68,  98,   // Pond
    104, 104, 84,   // Coast
    70,  92,  112,  // LakeShore
    52,  86,  120,  // River
    138, 96,  88,   // Border
    88,  80,  72,   // StateBorder
    46,  56,  40,   // Spare1 (unused)
    46,  56,  40,   // Spare2 (unused)
    0,   125, 109, 255, 255, 0, 255, 255, 255,
};

constexpr std::array<uint8_t, 5> LevelColours = {Sea, Land, Lake, Island, Pond};

// River classes of the data: 0 double-lined rivers, 1-4 permanent rivers from major to minor,
// 5-7 intermittent, 8-10 canals. The wider ranges keep only the larger ones.
constexpr std::array<int, RangeCount> LastRiverClass = {3, 2, 2};
// Border classes: 1 national, 2 state or province, 3 maritime (not drawn).
constexpr int NationalBorder = 1;
constexpr int StateBorderClass = 2;

enum class LineKind { River, Border };

bool IsLandLevel(uint8_t level) {
    return level == 1 || level == 3;
}

// The part of the world that the map of a range can show.
GeoCap CapAround(double latitude, double longitude, const RangeGrid& grid, double unitsPerMile) {
    const double metres = grid.Reach() / unitsPerMile * MetresPerMile * CapMargin;
    return {latitude, longitude, metres / EarthRadius * 180 / Pi};
}

void DrawLines(const std::vector<GeoLine>& lines, const SiteProjection& projection,
               const RangeGrid& grid, const PixelPlane& levels, LineKind kind, int lastClass,
               MapPicture& picture) {
    std::vector<OffsetPoint> projected;
    for (const GeoLine& line : lines) {
        if (line.level > lastClass) {
            continue;
        }
        Colour colour = River;
        if (kind == LineKind::Border) {
            colour = line.level == NationalBorder ? Border : StateBorder;
        }
        projection.Project(line.points, projected);
        // Rivers are drawn on land only, borders on land and lakes.
        const auto plot = [&](int x, int y) {
            const size_t at = static_cast<size_t>(y) * CanvasWidth + x;
            if (kind == LineKind::River ? IsLandLevel(levels[at]) : levels[at] != 0) {
                picture.pixels[at] = colour;
            }
        };
        for (size_t i = 1; i < projected.size(); ++i) {
            WalkMapLine(grid.Column(projected[i - 1].x), grid.Row(projected[i - 1].y),
                        grid.Column(projected[i].x), grid.Row(projected[i].y), plot);
        }
    }
}

// Land pixels next to the sea become the coast, land next to a lake its shore.
void ColourLevels(const PixelPlane& levels, MapPicture& picture) {
    for (int y = 0; y < CanvasHeight; ++y) {
        for (int x = 0; x <= MapRight; ++x) {
            const size_t at = static_cast<size_t>(y) * CanvasWidth + x;
            const uint8_t level = levels[at];
            uint8_t colour = LevelColours[level];
            if (IsLandLevel(level)) {
                bool sea = false;
                bool lake = false;
                const auto look = [&](int nx, int ny) {
                    if (nx < 0 || nx > MapRight || ny < 0 || ny > MapBottom) {
                        return;
                    }
                    const uint8_t other = levels[static_cast<size_t>(ny) * CanvasWidth + nx];
                    sea = sea || other == 0;
                    lake = lake || (!IsLandLevel(other) && other != 0);
                };
                look(x - 1, y);
                look(x + 1, y);
                look(x, y - 1);
                look(x, y + 1);
                if (sea) {
                    colour = Coast;
                } else if (lake) {
                    colour = LakeShore;
                }
            }
            picture.pixels[at] = colour;
        }
        std::fill(picture.pixels.begin() + y * CanvasWidth + MapRight + 1,
                  picture.pixels.begin() + (y + 1) * CanvasWidth, Panel);
    }
}

struct DataFiles {
    std::string shore;
    std::string river;
    std::string border;
};

constexpr std::array<GshhgLayer, 3> Layers = {GshhgLayer::Shore, GshhgLayer::River,
                                              GshhgLayer::Border};

// The data files of the three maps, each at the installed resolution nearest the one asked.
struct MapData {
    std::array<DataFiles, RangeCount> files;
    std::vector<GshhgFile> missing;  // layers of which no resolution is installed
    std::string note;                // empty when every map has the resolution asked
};

// 100, 200, 300 for `zoom` 0-2.
int RangeMiles(int zoom) {
    constexpr int MilesPerStep = 100;
    return (zoom + 1) * MilesPerStep;
}

// Resolutions drawn in place of one asked, and for which ranges.
struct Substitute {
    MapResolution asked;
    MapResolution used;
    std::vector<int> miles;
};

MapData FindMapData(const SiteMapRequest& request) {
    MapData data;
    std::vector<Substitute> substitutes;
    for (int zoom = 0; zoom < RangeCount; ++zoom) {
        const MapResolution asked = ResolutionForRange(request.resolution, zoom);
        std::array<std::string, Layers.size()> paths;
        for (size_t i = 0; i < Layers.size(); ++i) {
            const auto found = FindNearestGshhgFile({Layers[i], asked}, request.dataFolders);
            if (!found) {
                data.missing.push_back({Layers[i], asked});
                continue;
            }
            paths[i] = found->path;
            if (found->resolution == asked) {
                continue;
            }
            const int miles = RangeMiles(zoom);
            auto same = std::find_if(substitutes.begin(), substitutes.end(), [&](auto& other) {
                return other.asked == asked && other.used == found->resolution;
            });
            if (same == substitutes.end()) {
                substitutes.push_back({asked, found->resolution, {miles}});
            } else if (same->miles.back() != miles) {
                same->miles.push_back(miles);
            }
        }
        data.files[zoom] = {paths[0], paths[1], paths[2]};
    }
    for (const Substitute& substitute : substitutes) {
        if (!data.note.empty()) {
            data.note += ' ';
        }
        data.note += SubstituteSentence(substitute.asked, substitute.used, substitute.miles);
    }
    return data;
}

Status DrawMap(const SiteMapRequest& request, int zoom, const DataFiles& files,
               MapPicture& picture) {
    const SiteProjection projection(request.latitude, request.longitude, request.unitsPerMile);
    const RangeGrid grid(zoom);
    const GeoCap cap = CapAround(request.latitude, request.longitude, grid, request.unitsPerMile);
    const auto bins = ReadShoreBins(files.shore, cap);
    const auto rivers = ReadGeoLines(files.river, cap);
    const auto borders = ReadGeoLines(files.border, cap);
    for (const Status* read : {&bins.Error(), &rivers.Error(), &borders.Error()}) {
        if (!read->Ok()) {
            return *read;
        }
    }
    auto levels = std::make_unique<PixelPlane>();
    levels->fill(0);
    FillShoreLevels(*bins, projection, grid, *levels);
    picture.colours = Colours;
    ColourLevels(*levels, picture);
    DrawLines(*rivers, projection, grid, *levels, LineKind::River, LastRiverClass[zoom], picture);
    DrawLines(*borders, projection, grid, *levels, LineKind::Border, StateBorderClass, picture);
    return {};
}

// The data of the three maps, or the failure of a request that cannot be drawn.
Expected<MapData> CheckAndFindMapData(const SiteMapRequest& request) {
    if (Status checked = CheckSiteMapRequest(request); !checked.Ok()) {
        return checked;
    }
    MapData data = FindMapData(request);
    if (!data.missing.empty()) {
        return Failure(MissingDataMessage(data.missing));
    }
    return data;
}

}  // namespace

Status CheckSiteMapRequest(const SiteMapRequest& request) {
    if (!(request.latitude >= -90 && request.latitude <= 90)) {
        return Failure("The latitude must lie between -90 and 90 degrees.");
    }
    if (!(request.longitude >= -180 && request.longitude <= 360)) {
        return Failure("The longitude must lie between -180 and 360 degrees.");
    }
    if (!(request.unitsPerMile >= MinUnitsPerMile && request.unitsPerMile <= MaxUnitsPerMile)) {
        return Failure("The offset units per mile must be at least 1.2 and at most 1000.");
    }
    return {};
}

Status FindMissingMapData(const SiteMapRequest& request) {
    const MapData data = FindMapData(request);
    return data.missing.empty() ? Status() : Failure(MissingDataMessage(data.missing));
}

Status DrawSiteMap(const SiteMapRequest& request, int zoom, MapPicture& picture) {
    const Expected<MapData> data = CheckAndFindMapData(request);
    if (!data.Ok()) {
        return data.Error();
    }
    return DrawMap(request, zoom, data->files[zoom], picture);
}

Expected<WrittenSiteMaps> WriteSiteMaps(const SiteMapRequest& request, const std::string& folder,
                                        MapProgress& progress) {
    const Expected<MapData> data = CheckAndFindMapData(request);
    if (!data.Ok()) {
        return data.Error();
    }
    // Drawn and encoded first, then written as one set: a folder never holds maps of two sites.
    auto picture = std::make_unique<MapPicture>();
    std::vector<FileContent> maps;
    for (int zoom = 0; zoom < RangeCount; ++zoom) {
        const std::string name = MapFileName(zoom);
        progress.MapStarted(zoom, RangeCount, name);
        if (Status drawn = DrawMap(request, zoom, data->files[zoom], *picture); !drawn.Ok()) {
            return drawn;
        }
        maps.push_back(
            {(std::filesystem::path(folder) / name).string(), EncodeMapBitmap(*picture)});
    }
    if (Status stored = WriteFileSet(maps); !stored.Ok()) {
        return stored;
    }
    WrittenSiteMaps written;
    for (const FileContent& map : maps) {
        written.paths.push_back(map.path);
    }
    written.note = data->note;
    return written;
}

}  // namespace glint
