// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/DailyFileReader.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "archive/DailyFilePath.h"
#include "io/InputFile.h"
#include "io/Utf8Path.h"

namespace glint {
namespace {

DailyFileKind KindOf(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path file = PathFromUtf8(path);
    const fs::file_status status = fs::status(file, error);
    switch (status.type()) {
        case fs::file_type::not_found:
        case fs::file_type::none:
        case fs::file_type::unknown:
            return DailyFileKind::Missing;
        case fs::file_type::regular: {
            const auto size = fs::file_size(file, error);
            if (!error && size == 0) {
                return DailyFileKind::Empty;
            }
            // Opened to learn whether it may be read: the mode alone does not tell (root,
            // access lists).
            if (!OpenRegularFile(path)) {
                return DailyFileKind::Unreadable;
            }
            return !error && size <= DailyHeaderBytes ? DailyFileKind::HeaderOnly
                                                      : DailyFileKind::Readable;
        }
        case fs::file_type::directory:
            return DailyFileKind::Folder;
        case fs::file_type::fifo:
            return DailyFileKind::NamedPipe;
        default:
            return DailyFileKind::Other;
    }
}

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

DailyFileFound InspectDailyFile(const std::string& path) {
    const DailyFileKind kind = KindOf(path);
    const std::string upperCase = UpperCaseDailyFilePath(path);
    // The reader takes the twin when the ".dat" name is not a file it can open.
    const auto Opens = [](DailyFileKind found) {
        return found == DailyFileKind::Readable || found == DailyFileKind::Empty ||
               found == DailyFileKind::HeaderOnly;
    };
    if (!Opens(kind) && !upperCase.empty()) {
        const DailyFileKind twinKind = KindOf(upperCase);
        if (twinKind != DailyFileKind::Missing &&
            (kind == DailyFileKind::Missing || Opens(twinKind))) {
            return {twinKind, upperCase};
        }
    }
    return {kind, path};
}

void LoadDailyRecords(const std::string& path, std::vector<StrikeRecord>& records) {
    records.clear();
    ForEachDailyRecord(path, [&](const StrikeRecord& record) { records.push_back(record); });
}

}  // namespace glint
