// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/StrikeArchive.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

#include "archive/DailyFilePath.h"
#include "archive/DailyFileReader.h"
#include "archive/StrikeGeometry.h"
#include "archive/StrikeWindow.h"
#include "io/Utf8Path.h"

namespace glint {
namespace {

constexpr int ZoomCount = 3;
constexpr int32_t LargestTimeOfDay = 0xFFFF;

// Which of a day file's two names exists: ".dat", or else the ".DAT" twin.
enum class DayFileName { Missing, LowerCase, UpperCase };

// What a day file looked like when it was read: which of its two names exists, its size and
// its modification time. A change of any of them means the file must be read again.
struct FileStamp {
    DayFileName existing = DayFileName::Missing;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified{};
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::filesystem::path& path, DayFileName name) {
    std::error_code error;
    FileStamp stamp;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        return stamp;
    }
    stamp.existing = name;
    if (std::filesystem::is_regular_file(status)) {
        stamp.size = std::filesystem::file_size(path, error);
        stamp.modified = std::filesystem::last_write_time(path, error);
    }
    return stamp;
}

// The strikes of one day on the map of one zoom, sorted by time: parallel arrays so that the
// binary search runs over the times alone.
struct ZoomStrikes {
    bool built = false;
    std::vector<uint16_t> times;
    std::vector<CanvasPoint> pixels;
};

struct LoadedDay {
    int32_t dayKey = 0;  // yyyymmdd
    std::string path;
    std::filesystem::path filePath;           // the same, kept to stat it without allocating
    std::filesystem::path upperCaseFilePath;  // empty where the ".DAT" twin does not apply
    bool read = false;
    FileStamp stamp;
    std::vector<StrikeRecord> records;  // sorted by time, no empty slots
    std::array<ZoomStrikes, ZoomCount> zooms;
    uint64_t lastFrame = 0;
};

int32_t DayKeyOf(const COleDateTime& date) {
    return (date.GetYear() * 100 + date.GetMonth()) * 100 + date.GetDay();
}

FileStamp CurrentStamp(const LoadedDay& day) {
    const FileStamp stamp = StampOf(day.filePath, DayFileName::LowerCase);
    if (stamp.existing != DayFileName::Missing || day.upperCaseFilePath.empty()) {
        return stamp;
    }
    return StampOf(day.upperCaseFilePath, DayFileName::UpperCase);
}

void BuildZoom(const std::vector<StrikeRecord>& records, int zoom, ZoomStrikes& strikes) {
    strikes.times.clear();
    strikes.pixels.clear();
    for (const StrikeRecord& record : records) {
        if (const std::optional<CanvasPoint> pixel =
                StrikePixel(record.offsetX, record.offsetY, zoom)) {
            strikes.times.push_back(record.timeOfDay);
            strikes.pixels.push_back(*pixel);
        }
    }
    strikes.built = true;
}

}  // namespace

struct StrikeArchive::Impl {
    std::string dataDirectory;
    std::vector<LoadedDay> days;
    std::vector<DayScan> scans;
    uint64_t frame = 0;
    std::vector<StrikeRecord> fileOrder;  // reused for every file read
    std::vector<uint32_t> timeCounts;

    // A counting sort on the 16-bit time: linear, and the files are nearly in order anyway.
    void SortByTime(const std::vector<StrikeRecord>& records, std::vector<StrikeRecord>& sorted) {
        timeCounts.assign(LargestTimeOfDay + 2, 0);
        for (const StrikeRecord& record : records) {
            ++timeCounts[record.timeOfDay + 1u];
        }
        for (std::size_t time = 1; time < timeCounts.size(); ++time) {
            timeCounts[time] += timeCounts[time - 1];
        }
        sorted.resize(records.size());
        for (const StrikeRecord& record : records) {
            sorted[timeCounts[record.timeOfDay]++] = record;
        }
    }

    LoadedDay& DayFor(const COleDateTime& date) {
        const int32_t key = DayKeyOf(date);
        for (LoadedDay& day : days) {
            if (day.dayKey == key) {
                return day;
            }
        }
        LoadedDay& day = days.emplace_back();
        day.dayKey = key;
        day.path = DailyFilePath(dataDirectory, date);
        day.filePath = PathFromUtf8(day.path);
        day.upperCaseFilePath = PathFromUtf8(UpperCaseDailyFilePath(day.path));
        return day;
    }

    // Reads the file again when it is new to this archive or has changed since it was read.
    void Revalidate(LoadedDay& day) {
        const FileStamp stamp = CurrentStamp(day);
        if (day.read && stamp == day.stamp) {
            return;
        }
        day.stamp = stamp;
        day.read = true;
        if (stamp.existing == DayFileName::Missing) {
            day.records.clear();
        } else {
            LoadDailyRecords(day.path, fileOrder);
            SortByTime(fileOrder, day.records);
        }
        for (ZoomStrikes& zoom : day.zooms) {
            zoom.built = false;
        }
    }

    // Appends the pixel of every strike of the window to `pixels`; repeats possible.
    void CollectWindow(const COleDateTime& frameTime, int persistenceMinutes, int zoom,
                       std::vector<CanvasPoint>& pixels) {
        if (zoom < 0 || zoom >= ZoomCount) {
            return;
        }
        ++frame;
        PlanWindowScans(frameTime, persistenceMinutes, scans);
        for (const DayScan& scan : scans) {
            LoadedDay& day = DayFor(scan.date);
            day.lastFrame = frame;
            Revalidate(day);
            ZoomStrikes& strikes = day.zooms[static_cast<std::size_t>(zoom)];
            if (!strikes.built) {
                BuildZoom(day.records, zoom, strikes);
            }
            const int32_t upper = scan.upper ? *scan.upper : LargestTimeOfDay;
            if (scan.lower > LargestTimeOfDay || upper < 0 || scan.lower > upper) {
                continue;
            }
            const auto first = std::lower_bound(strikes.times.begin(), strikes.times.end(),
                                                std::max(scan.lower, 0));
            const auto last =
                std::upper_bound(first, strikes.times.end(), std::min(upper, LargestTimeOfDay));
            const auto begin = strikes.pixels.begin() + (first - strikes.times.begin());
            pixels.insert(pixels.end(), begin, begin + (last - first));
        }
        // Days that this frame did not need are behind the export: let them go.
        std::erase_if(days, [this](const LoadedDay& day) { return day.lastFrame != frame; });
    }
};

StrikeArchive::StrikeArchive(std::string dataDirectory) : impl(std::make_unique<Impl>()) {
    impl->dataDirectory = std::move(dataDirectory);
}

StrikeArchive::~StrikeArchive() = default;

void StrikeArchive::CollectStrikePixels(const COleDateTime& frameTime, int persistenceMinutes,
                                        int zoom, std::vector<CanvasPoint>& pixels) {
    pixels.clear();
    impl->CollectWindow(frameTime, persistenceMinutes, zoom, pixels);
}

}  // namespace glint
