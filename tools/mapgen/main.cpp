// SPDX-License-Identifier: GPL-3.0-or-later
// glintreel-mapgen: background maps of the user's area (from shoreline data or any picture),
// a guide for lining up screenshots, and the made-up sample maps for demos and tests.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "mapmaker/GshhgFiles.h"
#include "mapmaker/ImageMap.h"
#include "mapmaker/PictureFile.h"
#include "mapmaker/RangeGuide.h"
#include "mapmaker/SiteMaps.h"
#include "mapmaker/SiteText.h"
#include "tools/mapgen/MapGenerator.h"
#include "version/Version.h"

namespace {

using glint::Failure;
using glint::Status;

constexpr char ProgramName[] = "glintreel-mapgen";
// The help's summary lists only what this build can make.
std::string Description() {
    std::string text =
        "Writes background maps for Glintreel (640 x 480, 4-bit bitmaps in the strike geometry).\n";
    text += "  --site LAT,LON       maps of the detector's area from GSHHG shoreline data\n";
    if (glint::ImageMapsBuilt()) {
        text +=
            "  --from-image FILE    a map from any PNG, JPEG, GIF or BMP picture\n"
            "  --guide              a PNG to line up a screenshot of a web map before "
            "--from-image\n";
    }
    return text + "  (none of them)       the made-up sample maps, into sample-maps/ by default";
}

// The statuses named here are those of Fail (1) and Refuse (2); change them together.
std::string Footer() {
    std::string text =
        "Exit status: 0 the maps were written; 1 they could not be made or written (a picture\n"
        "or shoreline data that cannot be read, a file that cannot be written); 2 bad usage or\n"
        "a refused value, before anything is written.";
    return text + "\n\n--site reads " + glint::GshhgFoldersText() + ".";
}

// The option list as people read it: the type of each value, and no notes on which options
// need or exclude others (the summary and the texts say that in words).
class PlainOptionFormatter : public CLI::Formatter {
public:
    // An option without a type name gets nothing after its name, not even a blank.
    std::string make_option_opts(const CLI::Option* option) const override {
        const std::string type = option->get_type_name();
        return type.empty() ? "" : " " + type;
    }
};

constexpr int ExitUsage = 2;  // bad usage, as with every Glintreel program
constexpr uint64_t BytesPerMegabyte = 1'000'000;
constexpr int64_t PixelsPerMillion = 1'000'000;

int Fail(const std::string& message, int status = EXIT_FAILURE) {
    std::fprintf(stderr, "%s: %s\n", ProgramName, message.c_str());
    return status;
}

// A value refused before anything is made is bad usage, whichever check refuses it.
int Refuse(const std::string& message) {
    return Fail(message, ExitUsage);
}

class PrintedProgress : public glint::MapProgress {
public:
    // Progress goes to stderr, leaving stdout to the list of paths. index counts from 0, so index
    // 0 of 3 prints as map 1 of 3.
    void MapStarted(int index, int count, const std::string& fileName) override {
        std::fprintf(stderr, "Drawing map %d of %d: %s\n", index + 1, count, fileName.c_str());
    }
};

// The common last step of the modes: a failed status becomes a message and exit status 1 and the
// list is ignored; otherwise the paths go to stdout, one per line.
int PrintWritten(const Status& status, const std::vector<std::string>& written) {
    if (!status.Ok()) {
        return Fail(status.Message());
    }
    for (const std::string& path : written) {
        std::printf("%s\n", path.c_str());
    }
    return EXIT_SUCCESS;
}

// What the command line asks for.
struct Request {
    // An empty site, image or out counts as not given: main picks the mode by the first two, and
    // each mode has its own default for out.
    std::string site;
    std::string image;
    std::string out;
    std::string resolutionText = "auto";
    // The help text spells out this default as 25.6, at which 100 miles are 2560 units; both must
    // change together.
    double unitsPerMile = glint::DefaultUnitsPerMile;
    int range = 100;
    bool fit = false;
    bool guide = false;
};

void AddSiteOptions(CLI::App& app, Request& request) {
    auto* siteOption = app.add_option("--site", request.site,
                                      "the detector's place in decimal degrees, "
                                      "north and east positive (e.g. 46.2,6.15)")
                           ->type_name("LAT,LON");
    // Any text is accepted here; ParseMapResolution judges it later in WriteMapsOfSite, and the
    // type name is only what the help shows.
    app.add_option("--resolution", request.resolutionText,
                   "shoreline detail; auto takes high, intermediate and low for the 100, 200 "
                   "and 300 mi maps (default: auto)")
        ->type_name("auto|crude|low|intermediate|high|full")
        ->needs(siteOption);
}

void AddImageOptions(CLI::App& app, Request& request) {
    const std::string imageHelp =
        "picture to turn into a map: a regular file of at most " +
        std::to_string(glint::MaxPictureFileBytes / BytesPerMegabyte) + " MB and " +
        std::to_string(glint::MaxPicturePixels / PixelsPerMillion) + " million pixels";
    auto* imageOption = app.add_option("--from-image", request.image, imageHelp)->type_name("FILE");
    auto* guideOption = app.add_flag("--guide", request.guide, "write the screenshot guide PNG");
    // CLI11 records an exclusion on both options, so it holds whichever of the two comes first.
    imageOption->excludes(guideOption);
    // get_type_name appends the descriptions of an option's checks; the empty description keeps
    // the help at 100|200|300. The check also guards the map index that WriteMapOfPicture derives.
    app.add_option("--range", request.range,
                   "the range the picture is for; names the default file (default: 100)")
        ->type_name("100|200|300")
        ->check(CLI::IsMember({100, 200, 300}).description(""))
        ->needs(imageOption);
    app.add_flag("--fit", request.fit, "keep the picture's shape, with bars at the sides")
        ->needs(imageOption);
}

// Only the options of what this build can make: a build without the libraries for pictures
// does not offer them.
void AddOptions(CLI::App& app, Request& request) {
    // These come first because the exclusions below look the options up by name.
    AddSiteOptions(app, request);
    if (glint::ImageMapsBuilt()) {
        AddImageOptions(app, request);
    }
    std::string outHelp =
        "folder of the three maps (--site, default: the current folder; sample maps, default: "
        "sample-maps)";
    if (glint::ImageMapsBuilt()) {
        outHelp +=
            ", or the file to write (--from-image, default: map-<range>mi.bmp; --guide, "
            "default: map-guide.png)";
    }
    app.add_option("--out", request.out, outHelp)->type_name("PATH");
    const std::string unitsHelp =
        std::string("strike offset units per mile of the detector, for ") +
        (glint::ImageMapsBuilt() ? "--site and --guide" : "--site") + " (default: 25.6)";
    auto* unitsOption =
        app.add_option("--units-per-mile", request.unitsPerMile, unitsHelp)->type_name("N");
    // Null in a build without picture support, where the option was not added. A picture map does
    // not use the units, hence the exclusion.
    if (CLI::Option* image = app.get_option_no_throw("--from-image")) {
        unitsOption->excludes(image);
    }
    if (CLI::Option* site = app.get_option_no_throw("--site")) {
        // --from-image and --guide already exclude each other, so with these two pairs at most one
        // of the three modes can be asked for.
        for (const char* other : {"--from-image", "--guide"}) {
            if (CLI::Option* option = app.get_option_no_throw(other)) {
                site->excludes(option);
            }
        }
    }
}

// Checks the place, the resolution and the whole request, in this order, before WriteSiteMaps
// runs, so a refused value exits with 2 and leaves no file, while a later failure exits with 1.
int WriteMapsOfSite(const Request& request) {
    const auto place = glint::ParseSite(request.site);
    if (!place) {
        return Refuse("--site takes LAT,LON in decimal degrees, for example 46.2,6.15; not \"" +
                      request.site + "\".");
    }
    glint::SiteMapRequest siteRequest;
    siteRequest.latitude = place->latitude;
    siteRequest.longitude = place->longitude;
    siteRequest.unitsPerMile = request.unitsPerMile;
    const auto resolution = glint::ParseMapResolution(request.resolutionText);
    if (!resolution) {
        return Refuse("unknown --resolution \"" + request.resolutionText + "\".");
    }
    siteRequest.resolution = *resolution;
    if (const Status valid = glint::CheckSiteMapRequest(siteRequest); !valid.Ok()) {
        return Refuse(valid.Message());
    }
    PrintedProgress progress;
    const auto written =
        glint::WriteSiteMaps(siteRequest, request.out.empty() ? "." : request.out, progress);
    if (!written.Ok()) {
        return Fail(written.Message());
    }
    // The note accompanies a success, so it goes to stderr and the exit status stays 0.
    if (!written->note.empty()) {
        std::fprintf(stderr, "%s: %s\n", ProgramName, written->note.c_str());
    }
    return PrintWritten({}, written->paths);
}

int WriteMapOfPicture(const Request& request) {
    // MapPicture holds its pixels in a fixed array, so it is kept on the heap rather than the
    // stack.
    auto picture = std::make_unique<glint::MapPicture>();
    const glint::ImageFit how = request.fit ? glint::ImageFit::Letterbox : glint::ImageFit::Stretch;
    // The picture is converted before the output is written, so one that cannot be read leaves an
    // existing map untouched.
    if (const Status made = glint::MakeImageMap(request.image, how, *picture); !made.Ok()) {
        return Fail(made.Message());
    }
    // Ranges 100, 200 and 300 give the map indices 0, 1 and 2; another value does not get past the
    // check on --range.
    const std::string path =
        request.out.empty() ? glint::MapFileName(request.range / 100 - 1) : request.out;
    return PrintWritten(glint::WriteMapBitmap(path, *picture), {path});
}

}  // namespace

// Sets up the parser, then runs one mode: site, picture, guide or, if none was asked for, the
// sample maps. The options are bound to request, which must outlive the parse.
int main(int argc, char** argv) {
    Request request;
    CLI::App app(Description(), ProgramName);
    app.formatter(std::make_shared<PlainOptionFormatter>());
    app.set_help_flag("-h,--help", "print this help and exit");
    app.set_version_flag("--version", glint::VersionText(ProgramName),
                         "print the version and the licence and exit");
    app.footer(Footer());
    AddOptions(app, request);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports --help and --version as exceptions too, with the code for success; exit
        // prints their text.
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            return app.exit(error);  // --help and --version
        }
        // Other errors get the program's own prefix and status 2 instead of the library's exit
        // codes.
        std::fprintf(stderr, "%s: %s (see --help)\n", ProgramName, error.what());
        return ExitUsage;
    }

    if (!request.site.empty()) {
        return WriteMapsOfSite(request);
    }
    if (!request.image.empty()) {
        return WriteMapOfPicture(request);
    }
    if (request.guide) {
        // Checked ahead of writing so that a bad value counts as usage, status 2, and not as a
        // failed write, status 1.
        if (const Status valid = glint::CheckRangeGuideUnits(request.unitsPerMile); !valid.Ok()) {
            return Refuse(valid.Message());
        }
        const std::string path = request.out.empty() ? "map-guide.png" : request.out;
        return PrintWritten(glint::WriteRangeGuide(path, request.unitsPerMile), {path});
    }
    const auto written = glint::WriteSampleMaps(request.out.empty() ? "sample-maps" : request.out);
    // PrintWritten handles both outcomes: the paths, or the error with an empty list.
    return written.Ok() ? PrintWritten({}, *written) : PrintWritten(written.Error(), {});
}
