// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ExportWarnings.h"

#include <filesystem>
#include <system_error>

#include "archive/DailyFilePath.h"
#include "drawing/MapImport.h"
#include "engine/ExportProgress.h"
#include "engine/FrameCanvas.h"
#include "engine/Palette.h"
#include "export/FrameSchedule.h"

namespace glint {
namespace {

// Browsers show a pause below 2/100 s as 10/100 s.
constexpr int32_t ShortestHonouredPause = 2;
// Periods beyond this are not searched day by day; they are long past any real archive.
constexpr int MaxDaysSearched = 40000;

class IgnoredMessages : public MessageSink {
public:
    void ShowMessage(const std::string&, MessageKind) override {}
};

bool FileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

bool DailyFileExists(const std::string& dataDirectory, const COleDateTime& date) {
    const std::string path = DailyFilePath(dataDirectory, date);
    return FileExists(path) || FileExists(UpperCaseDailyFilePath(path));
}

// Whether the folder text already asks for a folder per year: the daily files of two years
// then lie in different folders.
bool UsesYearFolders(const std::string& dataDirectory) {
    const auto folderOf = [&dataDirectory](int year) {
        const std::string path = DailyFilePath(dataDirectory, COleDateTime(year, 1, 1, 0, 0, 0));
        const size_t separator = path.find_last_of("/\\");
        return separator == std::string::npos ? std::string() : path.substr(0, separator);
    };
    return folderOf(2001) != folderOf(2002);
}

// Empty when some day of the period has its daily file, otherwise the warning's text.
std::string MissingDailyFiles(const ExportSettings& settings) {
    const COleDateTime& start = settings.startTime;
    const COleDateTime first(start.GetYear(), start.GetMonth(), start.GetDay(), 0, 0, 0);
    if (!first.IsValid() || !settings.endTime.IsValid()) {
        return {};
    }
    COleDateTime day = first;
    for (int days = 0; days < MaxDaysSearched && day.GetOleDate() <= settings.endTime.GetOleDate();
         ++days) {
        if (DailyFileExists(settings.dataDirectory, day)) {
            return {};
        }
        day = first + COleDateTimeSpan(days + 1.0);
    }
    const std::string folder = settings.dataDirectory.empty()
                                   ? std::string("the current folder")
                                   : "\"" + settings.dataDirectory + "\"";
    std::string text = "No daily file of the period is in the data folder " + folder +
                       ": the first one expected is \"" +
                       DailyFilePath(settings.dataDirectory, first) +
                       "\". The animation would show no strike.";
    if (!UsesYearFolders(settings.dataDirectory)) {
        text += std::string(" For a folder per year, end the folder with ") + YearFolderMarker +
                ", as in \"archive" + YearFolderMarker + "\".";
    }
    return text;
}

bool MapUsesFixedColours(const ExportSettings& settings) {
    FrameCanvas canvas;
    SilentProgress progress;
    IgnoredMessages messages;  // a map that cannot be used is reported by the export itself
    if (!LoadBackgroundMap(settings, canvas, progress, messages)) {
        return false;
    }
    const int16_t* pixels = canvas.Data();
    for (int i = 0; i < CanvasPixels; ++i) {
        if (pixels[i] >= OverlayColour) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<ExportWarning> CheckExportSettings(const ExportSettings& settings) {
    std::vector<ExportWarning> warnings;
    const FrameSchedule schedule = ScheduleFrames(settings);
    if (schedule.frameCount < 1) {
        warnings.push_back({ExportWarningKind::NoFrame,
                            "The period gives no frame: its end lies before its start. The "
                            "file would hold no image, and some programs refuse such a file."});
    } else if (std::string text = MissingDailyFiles(settings); !text.empty()) {
        warnings.push_back({ExportWarningKind::NoDailyFile, std::move(text)});
    }
    if (MapUsesFixedColours(settings)) {
        warnings.push_back({ExportWarningKind::MapFixedColours,
                            "The map \"" + settings.mapFile[settings.zoom] +
                                "\" uses colours 13 to 15, which every file keeps for the "
                                "rings, the strikes and the clock: its pixels in those colours "
                                "will show in theirs."});
    }
    if (schedule.frameCount > 1 && settings.frameDelay < ShortestHonouredPause) {
        warnings.push_back({ExportWarningKind::ShortFramePause,
                            "A pause between frames below 2/100 second is shown as 10/100 "
                            "second by web browsers, so the animation would play slower there."});
    }
    return warnings;
}

}  // namespace glint
