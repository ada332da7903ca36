// SPDX-License-Identifier: GPL-3.0-or-later
// glintreel-mapgen: background maps of the user's area (from shoreline data or any picture),
// a guide for lining up screenshots, and the made-up sample maps for demos and tests.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "mapmaker/ImageMap.h"
#include "mapmaker/RangeGuide.h"
#include "mapmaker/SiteMaps.h"
#include "mapmaker/SiteText.h"
#include "tools/mapgen/MapGenerator.h"
#include "version/Version.h"

namespace {

constexpr char ProgramName[] = "glintreel-mapgen";
constexpr char Description[] =
    "Writes background maps for Glintreel (640 x 480, 4-bit bitmaps in the strike geometry).\n"
    "  --site LAT,LON       maps of the detector's area from GSHHG shoreline data\n"
    "  --from-image FILE    a map from any PNG, JPEG, GIF or BMP picture\n"
    "  --guide              a PNG to line up a screenshot of a web map before --from-image\n"
    "  (none of them)       the made-up sample maps, into sample-maps/ by default";

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", ProgramName, message.c_str());
    return EXIT_FAILURE;
}

class PrintedProgress : public glint::MapProgress {
public:
    void MapStarted(int index, int count, const std::string& fileName) override {
        std::fprintf(stderr, "Drawing map %d of %d: %s\n", index + 1, count, fileName.c_str());
    }
};

int PrintWritten(const std::string& error, const std::vector<std::string>& written) {
    if (!error.empty()) {
        return Fail(error);
    }
    for (const std::string& path : written) {
        std::printf("%s\n", path.c_str());
    }
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    std::string site;
    std::string image;
    std::string out;
    std::string resolutionText = "auto";
    double unitsPerMile = glint::DefaultUnitsPerMile;
    int range = 100;
    bool fit = false;
    bool guide = false;

    CLI::App app(Description, ProgramName);
    app.set_version_flag("--version", glint::VersionText(ProgramName));
    auto* siteOption = app.add_option("--site", site,
                                      "the detector's place in decimal degrees, "
                                      "north and east positive (e.g. 46.2,6.15)")
                           ->type_name("LAT,LON");
    auto* imageOption =
        app.add_option("--from-image", image, "picture to turn into a map")->type_name("FILE");
    auto* guideOption = app.add_flag("--guide", guide, "write the screenshot guide PNG");
    app.add_option("--out", out,
                   "folder of the three maps (--site, default: the current folder; sample maps, "
                   "default: sample-maps), or the file to write (--from-image, default: "
                   "map-<range>mi.bmp; --guide, default: map-guide.png)")
        ->type_name("PATH");
    auto* resolutionOption =
        app.add_option("--resolution", resolutionText,
                       "shoreline detail; auto takes high, intermediate and low for the 100, 200 "
                       "and 300 mi maps (default: auto)")
            ->type_name("auto|crude|low|intermediate|high|full");
    auto* unitsOption =
        app.add_option("--units-per-mile", unitsPerMile,
                       "strike offset units per mile of the detector, for --site and --guide "
                       "(default: 25.6)")
            ->type_name("N");
    auto* rangeOption =
        app.add_option("--range", range,
                       "the range the picture is for; names the default file (default: 100)")
            ->type_name("100|200|300")
            ->check(CLI::IsMember({100, 200, 300}));
    auto* fitOption =
        app.add_flag("--fit", fit, "keep the picture's shape, with bars at the sides");
    siteOption->excludes(imageOption)->excludes(guideOption);
    imageOption->excludes(guideOption);
    resolutionOption->needs(siteOption);
    unitsOption->excludes(imageOption);
    fitOption->needs(imageOption);
    rangeOption->needs(imageOption);
    CLI11_PARSE(app, argc, argv);

    if (!site.empty()) {
        const auto place = glint::ParseSite(site);
        if (!place) {
            return Fail("--site takes LAT,LON in decimal degrees, for example 46.2,6.15; not \"" +
                        site + "\".");
        }
        glint::SiteMapRequest request;
        request.latitude = place->latitude;
        request.longitude = place->longitude;
        request.unitsPerMile = unitsPerMile;
        if (!glint::ParseMapResolution(resolutionText, request.resolution)) {
            return Fail("unknown --resolution \"" + resolutionText + "\".");
        }
        PrintedProgress progress;
        std::vector<std::string> written;
        const std::string error =
            glint::WriteSiteMaps(request, out.empty() ? "." : out, progress, written);
        return PrintWritten(error, written);
    }
    if (!image.empty()) {
        auto picture = std::make_unique<glint::MapPicture>();
        const glint::ImageFit how = fit ? glint::ImageFit::Letterbox : glint::ImageFit::Stretch;
        if (std::string error = glint::MakeImageMap(image, how, *picture); !error.empty()) {
            return Fail(error);
        }
        const std::string path = out.empty() ? glint::MapFileName(range / 100 - 1) : out;
        return PrintWritten(glint::WriteMapBitmap(path, *picture), {path});
    }
    if (guide) {
        const std::string path = out.empty() ? "map-guide.png" : out;
        return PrintWritten(glint::WriteRangeGuide(path, unitsPerMile), {path});
    }
    std::vector<std::string> written;
    const std::string error = glint::WriteSampleMaps(out.empty() ? "sample-maps" : out, &written);
    return PrintWritten(error, written);
}
