// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "archive/DailyFileFormat.h"
#include "datetime/COleDateTime.h"
#include "io/Status.h"

namespace glint {

// What sample archive to make. The same options always give the same bytes.
struct SampleArchiveOptions {
    int days = 2;
    COleDateTime startDate = COleDateTime(2024, 7, 14, 0, 0, 0);
    int strikesPerDay = 20000;
    uint64_t seed = 1;
    std::string outputDirectory = "sample-archive";
    bool yearFolders = false;  // "<dir>/<year>/MMDDYY.dat" instead of "<dir>/MMDDYY.dat"
};

// Storm cells that form, drift across the range and decay over the whole period, so that a
// storm carries on across midnight; each day's strikes follow the cells active that day.
class StrikeGenerator {
public:
    explicit StrikeGenerator(const SampleArchiveOptions& options);
    ~StrikeGenerator();
    StrikeGenerator(const StrikeGenerator&) = delete;
    StrikeGenerator& operator=(const StrikeGenerator&) = delete;

    int DayCount() const;
    COleDateTime DayDate(int day) const;
    // The record slots of one day's file in file order: exactly `strikesPerDay` strikes, mostly
    // in time order with a few late arrivals, and some empty slots.
    std::vector<StrikeRecord> DaySlots(int day) const;

private:
    struct Storms;
    SampleArchiveOptions options;
    Storms* storms;
};

// A whole daily file: header, then the slots in blocks, the last block filled up with empty
// slots.
std::vector<uint8_t> EncodeDailyFile(const std::vector<StrikeRecord>& slots);

// Writes every day's file, creating folders as needed, and gives the paths written in day
// order; fails with a sentence naming the file that could not be written.
[[nodiscard]] Expected<std::vector<std::string>> WriteSampleArchive(
    const SampleArchiveOptions& options);

}  // namespace glint
