// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/PlainStrikeScan.h"

#include <vector>

#include "archive/DailyFilePath.h"
#include "archive/DailyFileReader.h"
#include "archive/StrikeGeometry.h"
#include "archive/StrikeWindow.h"

namespace glint::test {

void PlotStrikesPlainly(const ExportSettings& settings, const COleDateTime& frameTime,
                        FrameCanvas& canvas) {
    std::vector<DayScan> scans;
    PlanWindowScans(frameTime, settings.persistenceMinutes, scans);
    for (const DayScan& scan : scans) {
        ScanDailyFilePlainly(settings.dataDirectory, scan.date, scan.lower, scan.upper,
                             settings.zoom, canvas);
    }
}

void ScanDailyFilePlainly(const std::string& dataDirectory, const COleDateTime& date, int32_t lower,
                          std::optional<int32_t> upper, int zoom, FrameCanvas& canvas) {
    std::vector<StrikeRecord> records;
    LoadDailyRecords(DailyFilePath(dataDirectory, date), records);
    for (const StrikeRecord& record : records) {
        const int32_t time = record.timeOfDay;
        if (time < lower || (upper && time > *upper)) {
            continue;
        }
        const int32_t index = StrikeCanvasIndex(record.offsetX, record.offsetY, zoom);
        if (index >= 0) {
            MarkStrikePixel(canvas.At(index / CanvasHeight, index % CanvasHeight));
        }
    }
}

void PlotArchiveStrikes(StrikeArchive& archive, const COleDateTime& frameTime,
                        int persistenceMinutes, int zoom, FrameCanvas& canvas) {
    std::vector<uint32_t> pixels;
    archive.CollectStrikePixels(frameTime, persistenceMinutes, zoom, pixels);
    for (const uint32_t pixel : pixels) {
        MarkStrikePixel(canvas.At(static_cast<int>(pixel % CanvasWidth),
                                  static_cast<int>(pixel / CanvasWidth)));
    }
}

}  // namespace glint::test
