// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/PlainStrikeScan.h"

#include <optional>
#include <vector>

#include "archive/DailyFilePath.h"
#include "archive/DailyFileReader.h"
#include "archive/StrikeGeometry.h"
#include "archive/StrikeWindow.h"
#include "engine/Palette.h"

namespace glint::test {

// Marks a window's strikes on a canvas by two routes. One plans the day scans of the window and
// rereads each daily file from disk; the other takes the pixels a StrikeArchive collects. Both
// write through MarkStrikePixel, so their canvases can be compared byte for byte.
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
        // Strikes without a pixel on the map at this zoom are passed over, so the canvas is
        // indexed only with coordinates that StrikePixel returned.
        if (const std::optional<CanvasPoint> pixel =
                StrikePixel(record.offsetX, record.offsetY, zoom)) {
            MarkStrikePixel(canvas.At(pixel->x, pixel->y));
        }
    }
}

void PlotArchiveStrikes(StrikeArchive& archive, const COleDateTime& frameTime,
                        int persistenceMinutes, int zoom, FrameCanvas& canvas) {
    std::vector<CanvasPoint> pixels;
    archive.CollectStrikePixels(frameTime, persistenceMinutes, zoom, pixels);
    for (const CanvasPoint pixel : pixels) {
        MarkStrikePixel(canvas.At(pixel.x, pixel.y));
    }
}

void MarkStrikePixel(uint8_t& value) {
    // A plain overwrite: several strikes on one pixel leave the same value as one, so repeated
    // pixels and the order of marking make no difference.
    value = StrikeColour;
}

}  // namespace glint::test
