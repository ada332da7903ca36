#include "archive/DailyFileReader.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <memory>

#include "archive/DailyFilePath.h"
#include "archive/StrikeGeometry.h"

namespace glint {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

#ifdef _WIN32
FileHandle OpenRegularFile(const std::string& path) {
    return FileHandle(std::fopen(path.c_str(), "rb"));
}
#else
// Regular files only: opening a named pipe or a device in the data folder could block the
// export for ever, so the open does not wait and anything else counts as missing.
FileHandle OpenRegularFile(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return nullptr;
    }
    struct stat status {};
    std::FILE* file = nullptr;
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        file = fdopen(descriptor, "rb");
    }
    if (file == nullptr) {
        ::close(descriptor);
    }
    return FileHandle(file);
}
#endif

FileHandle OpenDailyFile(const std::string& path) {
    FileHandle file = OpenRegularFile(path);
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
    const FileHandle file = OpenDailyFile(path);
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

void ScanDailyFile(const std::string& dataDirectory, const COleDateTime& date, int32_t lower,
                   std::optional<int32_t> upper, int zoom, FrameCanvas& canvas) {
    int16_t* pixels = canvas.Data();
    ForEachDailyRecord(DailyFilePath(dataDirectory, date), [&](const StrikeRecord& record) {
        const int32_t time = record.timeOfDay;
        if (time < lower || (upper && time > *upper)) {
            return;
        }
        const int32_t index = StrikeCanvasIndex(record.offsetX, record.offsetY, zoom);
        if (index >= 0) {
            MarkStrikePixel(pixels[index]);
        }
    });
}

void LoadDailyRecords(const std::string& path, std::vector<StrikeRecord>& records) {
    records.clear();
    ForEachDailyRecord(path, [&](const StrikeRecord& record) { records.push_back(record); });
}

}  // namespace glint
