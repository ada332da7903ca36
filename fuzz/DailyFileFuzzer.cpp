// SPDX-License-Identifier: GPL-3.0-or-later
// Daily strike files of any content, under any window and zoom: the plain scan, the loaded
// archive and a single-file pass must agree and mark nothing off the map.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "archive/DailyFilePath.h"
#include "archive/DailyFileReader.h"
#include "archive/StrikeArchive.h"
#include "archive/StrikeGeometry.h"
#include "engine/FrameCanvas.h"
#include "engine/Palette.h"
#include "exportsettings/ExportSettings.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/PlainStrikeScan.h"

namespace {

using namespace glint;
using glint::fuzz::FuzzInput;
using glint::fuzz::Require;

constexpr int ZoomChoices = 6;  // -1 to 4: the three ranges and values without a transform
constexpr int FirstYear = 1999;
constexpr int YearChoices = 3;
constexpr int MaxPersistence = 65535;
constexpr int ShortWindowMinutes = 2 * 1440;  // most inputs: up to two days back

enum Flags : uint8_t {
    YearFolders = 1,      // the folder text ends in the year marker
    UpperCaseName = 2,    // the files are named with ".DAT"
    SplitPayload = 4,     // the earlier day's file holds the second half of the payload
    NegativeWindow = 8,   // persistence below zero
    ExplicitBounds = 16,  // the single-file pass takes its bounds from the input
    LongWindow = 32,      // persistence up to the dialog's limit, about 45 days
};

COleDateTime TakeFrameTime(FuzzInput& input) {
    const int year = FirstYear + input.TakeByte() % YearChoices;
    const int month = 1 + input.TakeByte() % 12;
    const int day = 1 + input.TakeByte() % 31;  // may be past the month's end: invalid
    const int hour = input.TakeByte() % 24;
    const int minute = input.TakeByte() % 60;
    const int second = input.TakeByte() % 60;
    return COleDateTime(year, month, day, hour, minute, second);
}

void PlaceDailyFile(const std::string& directory, const COleDateTime& date, bool upperCase,
                    const std::string& bytes) {
    std::string path = DailyFilePath(directory, date);
    if (upperCase) {
        path = UpperCaseDailyFilePath(path);
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    glint::fuzz::WriteWholeFile(path, bytes);
}

GLINT_FUZZ_CHECK void RequireMarksOnMapOnly(const FrameCanvas& canvas) {
    const uint8_t* pixels = canvas.Data();
    for (int i = 0; i < CanvasPixels; ++i) {
        Require(pixels[i] == 0 || pixels[i] == StrikeColour,
                "a pixel holds neither 0 nor the strike colour");
        Require(pixels[i] == 0 || i % CanvasWidth <= MapRight, "a strike marked right of the map");
    }
}

GLINT_FUZZ_CHECK bool SameCanvas(const FrameCanvas& a, const FrameCanvas& b) {
    return std::equal(a.Data(), a.Data() + CanvasPixels, b.Data());
}

// Pixels, repeats allowed, against the marks of a canvas.
GLINT_FUZZ_CHECK bool SameMarks(const std::vector<CanvasPoint>& collected,
                                const FrameCanvas& canvas) {
    std::set<std::pair<int, int>> marked;
    for (int x = 0; x < CanvasWidth; ++x) {
        for (int y = 0; y < CanvasHeight; ++y) {
            if (canvas.At(x, y) != 0) {
                marked.emplace(x, y);
            }
        }
    }
    std::set<std::pair<int, int>> pixels;
    for (const CanvasPoint pixel : collected) {
        pixels.emplace(pixel.x, pixel.y);
    }
    return pixels == marked;
}

// What one input asks for: the archive's files and the frame to draw from them.
struct FuzzCase {
    uint8_t flags = 0;
    int zoom = 0;
    int persistence = 0;
    COleDateTime frameTime;
    int32_t lower = 0;
    int32_t upper = 0;
    std::string payload;
};

FuzzCase TakeCase(FuzzInput& input) {
    FuzzCase fuzzCase;
    fuzzCase.flags = input.TakeByte();
    fuzzCase.zoom = input.TakeByte() % ZoomChoices - 1;
    int persistence = input.TakeUint16() % (MaxPersistence + 1);
    if (!(fuzzCase.flags & LongWindow)) {
        persistence %= ShortWindowMinutes + 1;
    }
    if (fuzzCase.flags & NegativeWindow) {
        persistence = -persistence;
    }
    fuzzCase.persistence = persistence;
    fuzzCase.frameTime = TakeFrameTime(input);
    fuzzCase.lower = static_cast<int32_t>(input.TakeUint16() << 16 | input.TakeUint16());
    fuzzCase.upper = static_cast<int32_t>(input.TakeUint16() << 16 | input.TakeUint16());
    fuzzCase.payload = input.TakeRest();
    return fuzzCase;
}

// The frame's day and the day before, in a fresh data folder; returns the folder text.
std::string PlaceDailyFiles(const FuzzCase& fuzzCase) {
    const std::string folder = glint::fuzz::ProcessFolder() + "/data";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const uint8_t flags = fuzzCase.flags;
    const std::string directory = flags & YearFolders ? folder + "/year" : folder;
    if (fuzzCase.frameTime.IsValid()) {
        const std::string& payload = fuzzCase.payload;
        const bool upperCase = (flags & UpperCaseName) != 0;
        const size_t half = flags & SplitPayload ? payload.size() / 2 : payload.size();
        const COleDateTime dayBefore = fuzzCase.frameTime - COleDateTimeSpan(1, 0, 0, 0);
        PlaceDailyFile(directory, fuzzCase.frameTime, upperCase, payload.substr(0, half));
        PlaceDailyFile(directory, dayBefore, upperCase,
                       flags & SplitPayload ? payload.substr(half) : payload);
    }
    return directory;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const FuzzCase fuzzCase = TakeCase(input);
    const std::string directory = PlaceDailyFiles(fuzzCase);
    const COleDateTime& frameTime = fuzzCase.frameTime;
    const int persistence = fuzzCase.persistence;
    const int zoom = fuzzCase.zoom;

    ExportSettings settings;
    settings.dataDirectory = directory;
    settings.zoom = zoom;
    settings.persistenceMinutes = persistence;

    static FrameCanvas plain;
    plain.Clear();
    glint::test::PlotStrikesPlainly(settings, frameTime, plain);
    RequireMarksOnMapOnly(plain);

    static FrameCanvas loaded;
    loaded.Clear();
    StrikeArchive archive(directory);
    glint::test::PlotArchiveStrikes(archive, frameTime, persistence, zoom, loaded);
    Require(SameCanvas(plain, loaded), "the loaded archive marks other pixels than the plain scan");

    // A second frame of the same archive reuses what it loaded.
    std::vector<CanvasPoint> collected;
    archive.CollectStrikePixels(frameTime, persistence, zoom, collected);
    Require(SameMarks(collected, plain),
            "the collected strike pixels differ from the plotted ones");

    static FrameCanvas single;
    single.Clear();
    const std::optional<int32_t> upperBound =
        fuzzCase.flags & ExplicitBounds ? std::optional<int32_t>(fuzzCase.upper) : std::nullopt;
    glint::test::ScanDailyFilePlainly(directory, frameTime, fuzzCase.lower, upperBound, zoom,
                                      single);
    RequireMarksOnMapOnly(single);
    return 0;
}
