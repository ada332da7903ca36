// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/mapgen/MapGenerator.h"

#include <array>
#include <cmath>
#include <filesystem>

#include "archive/StrikeGeometry.h"
#include "engine/FrameCanvas.h"
#include "exportsettings/ExportSettings.h"
#include "io/Utf8Path.h"
#include "io/WholeFile.h"
#include "mapmaker/MapBitmap.h"
#include "mapmaker/MapLine.h"
#include "tools/mapgen/SampleWorld.h"

namespace glint {
namespace {

// The strike transform of the 100 mi range; the wider ranges divide by 2 and 3.
constexpr double ScaleX =
    static_cast<double>(StrikeScales[0].numeratorX) / StrikeScales[0].denominator;
constexpr double ScaleY =
    static_cast<double>(StrikeScales[0].numeratorY) / StrikeScales[0].denominator;
constexpr int PanelDivider = 495;  // a thin line between the map and the caption panel

// Palette indices; 13-15 stay free for the overlay, strike and clock colours.
enum Colour : uint8_t {
    Panel,
    DeepSea,
    Sea,
    Lake,
    River,
    Coast,
    Lowland,
    Land,
    Hills,
    HighGround,
    TownFill,
    TownEdge,
    Divider,
};

struct Rgb {
    uint8_t red, green, blue;
};

// Muted colours, dark enough that yellow strikes and the teal rings stand out.
constexpr std::array<Rgb, 16> Colours = {{
    {14, 18, 26},     // Panel
    {20, 34, 54},     // DeepSea
    {28, 48, 72},     // Sea
    {44, 72, 100},    // Lake
    {58, 92, 124},    // River
    {112, 108, 86},   // Coast
    {44, 58, 42},     // Lowland
    {54, 66, 46},     // Land
    {70, 74, 54},     // Hills
    {84, 82, 64},     // HighGround
    {176, 160, 128},  // TownFill
    {40, 36, 32},     // TownEdge
    {62, 70, 86},     // Divider
    {0, 125, 109},    // overlay, as every export writes it
    {255, 255, 0},    // strikes
    {255, 255, 255},  // clock
}};

class Raster {
public:
    explicit Raster(int zoom) : divisor(zoom + 1) {}

    uint8_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * CanvasWidth + x]; }
    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * CanvasWidth + x]; }
    bool OnMap(int x, int y) const { return x >= 0 && x <= MapRight && y >= 0 && y < CanvasHeight; }

    // Pixel of a world point, truncated toward zero as strikes are.
    int PixelX(double x) const {
        return MapCentreX + static_cast<int>(std::trunc(x * ScaleX / divisor));
    }
    int PixelY(double y) const {
        return MapCentreY + static_cast<int>(std::trunc(y * ScaleY / divisor));
    }
    double WorldX(int x) const { return (x - MapCentreX) / ScaleX * divisor; }
    double WorldY(int y) const { return (y - MapCentreY) / ScaleY * divisor; }

    std::array<uint8_t, CanvasWidth * CanvasHeight> pixels{};

private:
    int divisor;
};

uint8_t TerrainColour(Terrain terrain) {
    switch (terrain) {
        case Terrain::DeepSea:
            return DeepSea;
        case Terrain::Sea:
            return Sea;
        case Terrain::Lake:
            return Lake;
        case Terrain::Lowland:
            return Lowland;
        case Terrain::Land:
            return Land;
        case Terrain::Hills:
            return Hills;
        case Terrain::HighGround:
            return HighGround;
    }
    return Panel;
}

bool IsWater(uint8_t colour) {
    return colour == DeepSea || colour == Sea || colour == Lake;
}
bool IsSea(uint8_t colour) {
    return colour == DeepSea || colour == Sea;
}

void DrawTerrain(const SampleWorld& world, Raster& raster) {
    for (int y = 0; y < CanvasHeight; ++y) {
        for (int x = 0; x <= MapRight; ++x) {
            raster.At(x, y) = TerrainColour(world.TerrainAt(raster.WorldX(x), raster.WorldY(y)));
        }
    }
}

// Land pixels that touch the sea become the coastline.
void DrawCoast(Raster& raster) {
    const Raster terrain = raster;
    for (int y = 0; y < CanvasHeight; ++y) {
        for (int x = 0; x <= MapRight; ++x) {
            if (IsWater(terrain.At(x, y))) {
                continue;
            }
            const bool touchesSea = (x > 0 && IsSea(terrain.At(x - 1, y))) ||
                                    (x < MapRight && IsSea(terrain.At(x + 1, y))) ||
                                    (y > 0 && IsSea(terrain.At(x, y - 1))) ||
                                    (y < CanvasHeight - 1 && IsSea(terrain.At(x, y + 1)));
            if (touchesSea) {
                raster.At(x, y) = Coast;
            }
        }
    }
}

// Rivers are one pixel wide in every range and stop where they meet open water.
void DrawRivers(const SampleWorld& world, Raster& raster) {
    for (const auto& river : world.Rivers()) {
        for (size_t i = 1; i < river.size(); ++i) {
            const int x0 = raster.PixelX(river[i - 1].x);
            const int y0 = raster.PixelY(river[i - 1].y);
            const int x1 = raster.PixelX(river[i].x);
            const int y1 = raster.PixelY(river[i].y);
            WalkMapLine(x0, y0, x1, y1, [&](int x, int y) {
                if (!IsWater(raster.At(x, y))) {
                    raster.At(x, y) = River;
                }
            });
        }
    }
}

// A town is a light square with a dark edge; cities are larger, and both shrink in the wider
// ranges so the 300 mi map does not fill up.
void DrawTowns(const SampleWorld& world, Raster& raster, int zoom) {
    for (const Town& town : world.Towns()) {
        const int radius = (town.city ? 2 : 1) + (zoom == 0 ? 1 : 0);
        const int cx = raster.PixelX(town.place.x);
        const int cy = raster.PixelY(town.place.y);
        for (int y = cy - radius; y <= cy + radius; ++y) {
            for (int x = cx - radius; x <= cx + radius; ++x) {
                if (!raster.OnMap(x, y)) {
                    continue;
                }
                const bool edge =
                    radius > 1 && (std::abs(x - cx) == radius || std::abs(y - cy) == radius);
                raster.At(x, y) = edge ? TownEdge : TownFill;
            }
        }
    }
}

void DrawPanel(Raster& raster) {
    for (int y = 0; y < CanvasHeight; ++y) {
        for (int x = MapRight + 1; x < CanvasWidth; ++x) {
            raster.At(x, y) = x == PanelDivider ? Divider : Panel;
        }
    }
}

MapPicture ToPicture(const Raster& raster) {
    MapPicture picture;
    picture.pixels = raster.pixels;
    for (size_t i = 0; i < Colours.size(); ++i) {
        picture.colours[i * 3] = Colours[i].red;
        picture.colours[i * 3 + 1] = Colours[i].green;
        picture.colours[i * 3 + 2] = Colours[i].blue;
    }
    return picture;
}

const SampleWorld& World() {
    static const SampleWorld world;
    return world;
}

}  // namespace

std::vector<uint8_t> GenerateSampleMap(int zoom) {
    if (zoom < 0 || zoom >= RangeCount) {
        zoom = 0;
    }
    Raster raster(zoom);
    DrawTerrain(World(), raster);
    DrawCoast(raster);
    DrawRivers(World(), raster);
    DrawTowns(World(), raster, zoom);
    DrawPanel(raster);
    return EncodeMapBitmap(ToPicture(raster));
}

Expected<std::vector<std::string>> WriteSampleMaps(const std::string& folder) {
    std::vector<std::string> written;
    for (int zoom = 0; zoom < RangeCount; ++zoom) {
        const std::string path = Utf8FromPath(PathFromUtf8(folder) / MapFileName(zoom));
        if (Status stored = WriteWholeFile(path, GenerateSampleMap(zoom)); !stored.Ok()) {
            return stored;
        }
        written.push_back(path);
    }
    return written;
}

}  // namespace glint
