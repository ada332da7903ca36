// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/DailyFileReader.h"

#include <cstdio>
#include <memory>

#include "archive/DailyFilePath.h"
#include "io/InputFile.h"

namespace glint {
namespace {

InputFile OpenDailyFile(const std::string& path) {
    InputFile file = OpenRegularFile(path);
    if (!file) {
        const std::string upperCase = UpperCaseDailyFilePath(path);
        if (!upperCase.empty()) {
            file = OpenRegularFile(upperCase);
        }
    }
    return file;
}

// Visits the records of every block after the header. A short read, at the end of the file or
// from a read error, ends the scan after the records that arrived whole.
template <class Visit>
void ForEachDailyRecord(const std::string& path, Visit&& visit) {
    const InputFile file = OpenDailyFile(path);
    if (!file) {
        return;
    }
    uint8_t block[StrikeBlockBytes];
    if (std::fread(block, 1, DailyHeaderBytes, file.get()) < DailyHeaderBytes) {
        return;
    }
    for (;;) {
        const std::size_t length = std::fread(block, 1, StrikeBlockBytes, file.get());
        ForEachBlockRecord(block, length, visit);
        if (length < StrikeBlockBytes) {
            return;
        }
    }
}

}  // namespace

void LoadDailyRecords(const std::string& path, std::vector<StrikeRecord>& records) {
    records.clear();
    ForEachDailyRecord(path, [&](const StrikeRecord& record) { records.push_back(record); });
}

}  // namespace glint
