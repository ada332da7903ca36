// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/support/ExportDay.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "export/CreateAnimation.h"
#include "tests/support/MemorySink.h"
#include "tools/mapgen/MapGenerator.h"
#include "tools/strikegen/StrikeGenerator.h"

namespace glint::bench {
namespace {

// Builds a generated archive and map once, then exports them to memory as often as a benchmark
// asks. The constructor must finish both before any export, and a generator error there ends the
// program, whereas a failed export is only printed. Export changes a copy of the settings, so one
// shared day can serve many benchmarks without one run affecting the next. The shared days are
// function-local statics, destroyed at normal program exit, when their folders are deleted.
void ExitOnError(const std::string& error) {
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
}

}  // namespace

void PrintedMessages::ShowMessage(const std::string& text, MessageKind) {
    std::fprintf(stderr, "export message: %s\n", text.c_str());
}

ExportDay::ExportDay(int strikesPerDay, uint64_t seed) {
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable string.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "glint-export-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    SampleArchiveOptions archive;
    // The last frame falls on midnight of 15 July, so the export touches a second day.
    archive.days = 2;
    archive.startDate = COleDateTime(2024, 7, 14, 0, 0, 0);
    archive.strikesPerDay = strikesPerDay;
    archive.seed = seed;
    archive.outputDirectory = folder;
    if (const auto days = WriteSampleArchive(archive); !days.Ok()) {
        ExitOnError(days.Message());
    }
    if (const auto maps = WriteSampleMaps(folder); !maps.Ok()) {
        ExitOnError(maps.Message());
    }
    settings.dataDirectory = folder;
    settings.mapFile[0] = folder + "/map-100mi.bmp";
    settings.zoom = 0;
    settings.ringCount = {4, 4, 4};
    settings.labelRings = 1;
    settings.crosshairs = 1;
    settings.persistenceMinutes = 30;
    settings.rateMinutesPerSecond = 1;
    settings.frameDelay = 100;
    settings.startTime = COleDateTime(2024, 7, 14, 0, 0, 0);
    // Both ends are frames: 24 * 60 + 1 = 1441.
    settings.endTime = COleDateTime(2024, 7, 15, 0, 0, 0);
}

ExportDay::~ExportDay() {
    std::filesystem::remove_all(folder);
}

std::vector<uint8_t> ExportDay::Export(int workers, bool compact, int persistenceMinutes,
                                       const ExportSettings* extras) const {
    ExportSettings exported = settings;
    // Only these three fields are taken over; anything else set in extras has no effect.
    if (extras != nullptr) {
        exported.ageClasses = extras->ageClasses;
        exported.statistics = extras->statistics;
        exported.activityGraph = extras->activityGraph;
    }
    exported.compact = compact ? 1 : 0;
    // Zero is a real override; only a negative value, such as the default -1, keeps the day's own
    // persistence.
    if (persistenceMinutes >= 0) {
        exported.persistenceMinutes = persistenceMinutes;
    }
    FrameCanvas canvas;
    MemorySink sink;
    // Reserves 4 MiB for a compact file and 256 MiB for a full one, so that regrowing and copying
    // the buffer does not distort the timing.
    sink.bytes.reserve(compact ? 4 << 20 : 256 << 20);
    SilentProgress progress;
    PrintedMessages messages;
    // After a failure the caller still receives whatever bytes the sink holds.
    if (const Status created =
            CreateAnimation(exported, canvas, sink, progress, messages, {workers});
        !created.Ok()) {
        messages.ShowMessage(created.Message(), MessageKind::Error);
    }
    // A member of a local object is not moved implicitly; without std::move the whole file would
    // be copied.
    return std::move(sink.bytes);
}

const ExportDay& SharedExportDay() {
    static const ExportDay day;
    return day;
}

const ExportDay& SharedBusyExportDay() {
    constexpr int BusyStrikesPerDay = 1000000;
    // Leaves the seed at its default of 1, as SharedExportDay does, so the two days differ only in
    // strike count.
    static const ExportDay day(BusyStrikesPerDay);
    return day;
}

}  // namespace glint::bench
