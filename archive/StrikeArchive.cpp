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
    int64_t dayStart = 0;  // StrikeClockUnit of the day's midnight
    std::vector<uint16_t> times;
    std::vector<CanvasPoint> pixels;
    std::vector<std::array<int16_t, 2>> offsets;  // x, y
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
    uint64_t reads = 0;  // how often the file was read, to know its strikes are still those
};

// The part of a window on one day: strikes [begin, end) of the day's sorted strikes, as read
// for the `reads`-th time.
struct DayRange {
    int32_t dayKey = 0;
    uint64_t reads = 0;
    size_t begin = 0;
    size_t end = 0;
};

// The window of the last MoveWindow, to tell the next one what changed.
struct MovingWindow {
    bool known = false;
    int persistenceMinutes = 0;
    int zoom = 0;
    std::vector<DayRange> ranges;
};

void AppendPixels(const ZoomStrikes& strikes, size_t begin, size_t end,
                  std::vector<CanvasPoint>& pixels) {
    if (begin < end) {
        pixels.insert(pixels.end(), strikes.pixels.begin() + static_cast<std::ptrdiff_t>(begin),
                      strikes.pixels.begin() + static_cast<std::ptrdiff_t>(end));
    }
}

void AppendPixels(const ZoomStrikes& strikes, size_t begin, size_t end,
                  std::vector<TimedStrike>& timed) {
    for (size_t i = begin; i < end; ++i) {
        timed.push_back({strikes.dayStart + strikes.times[i], strikes.pixels[i],
                         strikes.offsets[i][0], strikes.offsets[i][1]});
    }
}

// The strikes of `from` that `to` does not hold, both ranges of the same day's strikes.
template <class Strike>
void AppendDifference(const ZoomStrikes& strikes, const DayRange& from, const DayRange& to,
                      std::vector<Strike>& pixels) {
    AppendPixels(strikes, from.begin, std::min(from.end, to.begin), pixels);
    AppendPixels(strikes, std::max(from.begin, to.end), from.end, pixels);
}

const DayRange* FindDay(const std::vector<DayRange>& ranges, int32_t dayKey) {
    for (const DayRange& range : ranges) {
        if (range.dayKey == dayKey) {
            return &range;
        }
    }
    return nullptr;
}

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

void BuildZoom(const std::vector<StrikeRecord>& records, int32_t dayKey, int zoom,
               ZoomStrikes& strikes) {
    strikes.dayStart = StrikeClockUnit(dayKey, 0);
    strikes.times.clear();
    strikes.pixels.clear();
    strikes.offsets.clear();
    for (const StrikeRecord& record : records) {
        if (const std::optional<CanvasPoint> pixel =
                StrikePixel(record.offsetX, record.offsetY, zoom)) {
            strikes.times.push_back(record.timeOfDay);
            strikes.pixels.push_back(*pixel);
            strikes.offsets.push_back({record.offsetX, record.offsetY});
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
    std::vector<DayRange> newRanges;
    MovingWindow moving;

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
        ++day.reads;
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

    // The strikes of the window on each of its days, the files read or read again as needed.
    void FindWindow(const COleDateTime& frameTime, int persistenceMinutes, int zoom,
                    std::vector<DayRange>& ranges) {
        ranges.clear();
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
                BuildZoom(day.records, day.dayKey, zoom, strikes);
            }
            const int32_t upper = scan.upper ? *scan.upper : LargestTimeOfDay;
            if (scan.lower > LargestTimeOfDay || upper < 0 || scan.lower > upper) {
                continue;
            }
            const auto first = std::lower_bound(strikes.times.begin(), strikes.times.end(),
                                                std::max(scan.lower, 0));
            const auto last =
                std::upper_bound(first, strikes.times.end(), std::min(upper, LargestTimeOfDay));
            ranges.push_back({day.dayKey, day.reads,
                              static_cast<size_t>(first - strikes.times.begin()),
                              static_cast<size_t>(last - strikes.times.begin())});
        }
    }

    // Days that the last window did not need are behind the export: let them go.
    void ForgetOldDays() {
        std::erase_if(days, [this](const LoadedDay& day) { return day.lastFrame != frame; });
    }

    // The day's strikes at `zoom` if they are still those of `range`.
    const ZoomStrikes* StrikesOf(const DayRange& range, int zoom) const {
        for (const LoadedDay& day : days) {
            if (day.dayKey == range.dayKey) {
                return day.reads == range.reads ? &day.zooms[static_cast<std::size_t>(zoom)]
                                                : nullptr;
            }
        }
        return nullptr;
    }

    // Appends the pixel of every strike of the window just found to `pixels`.
    template <class Strike>
    void AppendWindow(int zoom, std::vector<Strike>& pixels) const {
        for (const DayRange& range : newRanges) {
            AppendPixels(*StrikesOf(range, zoom), range.begin, range.end, pixels);
        }
    }

    // Appends the pixel of every strike of the window to `pixels`; repeats possible.
    template <class Strike>
    void CollectWindow(const COleDateTime& frameTime, int persistenceMinutes, int zoom,
                       std::vector<Strike>& pixels) {
        FindWindow(frameTime, persistenceMinutes, zoom, newRanges);
        AppendWindow(zoom, pixels);
        ForgetOldDays();
    }

    // The strikes that leave the moving window and those that enter it; false when unknown.
    template <class Strike>
    bool TellChange(int zoom, std::vector<Strike>& entering, std::vector<Strike>& leaving) const {
        for (const DayRange& old : moving.ranges) {
            const ZoomStrikes* strikes = StrikesOf(old, zoom);
            if (strikes == nullptr) {
                return false;
            }
            const DayRange* now = FindDay(newRanges, old.dayKey);
            if (now != nullptr && now->reads != old.reads) {
                return false;
            }
            AppendDifference(*strikes, old, now != nullptr ? *now : DayRange{}, leaving);
        }
        for (const DayRange& now : newRanges) {
            const DayRange* old = FindDay(moving.ranges, now.dayKey);
            AppendDifference(*StrikesOf(now, zoom), now, old != nullptr ? *old : DayRange{},
                             entering);
        }
        return true;
    }

    template <class Strike>
    bool MoveWindow(const COleDateTime& frameTime, int persistenceMinutes, int zoom,
                    std::vector<Strike>& entering, std::vector<Strike>& leaving) {
        FindWindow(frameTime, persistenceMinutes, zoom, newRanges);
        const bool known = moving.known && moving.persistenceMinutes == persistenceMinutes &&
                           moving.zoom == zoom && TellChange(zoom, entering, leaving);
        if (!known) {
            entering.clear();
            leaving.clear();
            AppendWindow(zoom, entering);
        }
        moving.known = true;
        moving.persistenceMinutes = persistenceMinutes;
        moving.zoom = zoom;
        moving.ranges.swap(newRanges);
        ForgetOldDays();
        return known;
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

bool StrikeArchive::MoveWindow(const COleDateTime& frameTime, int persistenceMinutes, int zoom,
                               std::vector<CanvasPoint>& entering,
                               std::vector<CanvasPoint>& leaving) {
    entering.clear();
    leaving.clear();
    return impl->MoveWindow(frameTime, persistenceMinutes, zoom, entering, leaving);
}

void StrikeArchive::CollectTimedStrikes(const COleDateTime& frameTime, int persistenceMinutes,
                                        int zoom, std::vector<TimedStrike>& strikes) {
    strikes.clear();
    impl->CollectWindow(frameTime, persistenceMinutes, zoom, strikes);
}

bool StrikeArchive::MoveWindow(const COleDateTime& frameTime, int persistenceMinutes, int zoom,
                               std::vector<TimedStrike>& entering,
                               std::vector<TimedStrike>& leaving) {
    entering.clear();
    leaving.clear();
    return impl->MoveWindow(frameTime, persistenceMinutes, zoom, entering, leaving);
}

void StrikeArchive::ForgetWindow() {
    impl->moving.known = false;
}

}  // namespace glint
