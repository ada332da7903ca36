// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ExportWarnings.h"

#include "archive/DailyFilePath.h"
#include "archive/DailyFileReader.h"
#include "drawing/MapImport.h"
#include "engine/FrameCanvas.h"
#include "engine/Palette.h"
#include "export/FrameSchedule.h"
#include "export/PeriodDays.h"
#include "reporting/ExportProgress.h"

namespace glint {
namespace {

// Browsers show a pause below 2/100 s as 10/100 s.
constexpr int32_t ShortestHonouredPause = 2;
// Past this many, the daily files that give no strike are counted rather than named.
constexpr size_t MaxNamedDailyFiles = 5;

struct DailyFilesOfPeriod {
    bool anyFound = false;                // something stands at the name of some day
    std::vector<DailyFileFound> useless;  // those that stand there but give no strike
};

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

DailyFilesOfPeriod InspectDailyFiles(const ExportSettings& settings) {
    DailyFilesOfPeriod files;
    ForEachDayOfPeriod(settings.startTime, settings.endTime, [&](const COleDateTime& day) {
        DailyFileFound found = InspectDailyFile(DailyFilePath(settings.dataDirectory, day));
        if (found.kind != DailyFileKind::Missing) {
            files.anyFound = true;
            if (found.kind != DailyFileKind::Readable) {
                files.useless.push_back(std::move(found));
            }
        }
        return true;
    });
    return files;
}

std::string MissingDailyFilesText(const ExportSettings& settings, const COleDateTime& first) {
    // An empty data folder stands for the current folder.
    const std::string folder = settings.dataDirectory.empty()
                                   ? std::string("the current folder (the data folder is empty)")
                                   : "the data folder \"" + settings.dataDirectory + "\"";
    std::string text =
        "No daily file of the period is in " + folder + ": the first one expected is \"" +
        DailyFilePath(settings.dataDirectory, first) + "\". The animation would show no strike.";
    if (!UsesYearFolders(settings.dataDirectory)) {
        text += std::string(" For a folder per year, end the folder with ") + YearFolderMarker +
                ", as in \"archive" + YearFolderMarker + "\".";
    }
    return text;
}

std::string UselessDailyFileText(const DailyFileFound& file) {
    const std::string name = "The daily file \"" + file.path + "\"";
    const char* const consequence = "the animation shows no strike of that day.";
    switch (file.kind) {
        case DailyFileKind::Empty:
            return name + " is empty: " + consequence;
        case DailyFileKind::HeaderOnly:
            return name +
                   " ends within or right after its header and holds no strike: " + consequence;
        case DailyFileKind::Unreadable:
            return name + " cannot be opened for reading (no permission): " + consequence;
        case DailyFileKind::Folder:
            return name + " is a folder, not a file: " + consequence;
        case DailyFileKind::NamedPipe:
            return name + " is a named pipe, not a file: it is not read, and " + consequence;
        default:
            return name + " is not a regular file: it is not read, and " + consequence;
    }
}

// A warning when no day of the period has its daily file, and one for each that stands
// there but cannot give strikes (a folder, a named pipe, an empty file).
void WarnAboutDailyFiles(const ExportSettings& settings, std::vector<ExportWarning>& warnings) {
    const COleDateTime& start = settings.startTime;
    const COleDateTime first(start.GetYear(), start.GetMonth(), start.GetDay(), 0, 0, 0);
    if (!first.IsValid() || !settings.endTime.IsValid()) {
        return;
    }
    const DailyFilesOfPeriod files = InspectDailyFiles(settings);
    // Only a period searched to its end may be said to have no daily file.
    const bool searchedWhole =
        (settings.endTime - first).GetTotalDays() < static_cast<double>(MaxDaysSearched);
    if (!files.anyFound && searchedWhole) {
        warnings.push_back(
            {ExportWarningKind::NoDailyFile, MissingDailyFilesText(settings, first)});
        return;
    }
    for (size_t i = 0; i < files.useless.size() && i < MaxNamedDailyFiles; ++i) {
        warnings.push_back(
            {ExportWarningKind::UselessDailyFile, UselessDailyFileText(files.useless[i])});
    }
    if (files.useless.size() > MaxNamedDailyFiles) {
        warnings.push_back({ExportWarningKind::UselessDailyFile,
                            std::to_string(files.useless.size() - MaxNamedDailyFiles) +
                                " more daily files of the period give no strike either: they "
                                "are empty, cut short, unreadable or no regular files."});
    }
}

bool UsesFixedColours(const FrameCanvas& canvas) {
    const uint8_t* pixels = canvas.Data();
    for (int i = 0; i < CanvasPixels; ++i) {
        if (pixels[i] >= OverlayColour) {
            return true;
        }
    }
    return false;
}

// The map of the chosen range, tested as the export will import it: found before anything is
// written, a map that cannot be used must not cost the user a good animation.
void WarnAboutMap(const ExportSettings& settings, std::vector<ExportWarning>& warnings) {
    FrameCanvas canvas;
    SilentProgress progress;
    const Expected<std::optional<Palette>> map = LoadBackgroundMap(settings, canvas, progress);
    if (!map.Ok()) {
        warnings.push_back(
            {ExportWarningKind::MapUnusable, map.Message() + "\nThe animation would show no map."});
        return;
    }
    if (!*map) {
        return;
    }
    if (UsesFixedColours(canvas)) {
        warnings.push_back({ExportWarningKind::MapFixedColours,
                            "The map \"" + settings.mapFile[settings.zoom] +
                                "\" uses the last three colours of its 16-colour palette. "
                                "Every animation keeps those for the rings, the strikes and "
                                "the clock, so the map's pixels in them are replaced by the "
                                "ring, strike and clock colours (dark green, yellow and white) "
                                "and the captions may be hard to read. Draw the map with the "
                                "first thirteen colours of the palette only."});
    }
}

}  // namespace

std::vector<ExportWarning> CheckExportSettings(const ExportSettings& settings) {
    std::vector<ExportWarning> warnings;
    const FrameSchedule schedule = ScheduleFrames(settings);
    if (schedule.frameCount < 1) {
        warnings.push_back({ExportWarningKind::NoFrame,
                            "The period gives no frame: its end lies before its start. The "
                            "file would hold no image, and some programs refuse such a file."});
    } else {
        WarnAboutDailyFiles(settings, warnings);
    }
    WarnAboutMap(settings, warnings);
    if (schedule.frameCount > 1 && settings.frameDelay < ShortestHonouredPause) {
        warnings.push_back({ExportWarningKind::ShortFramePause,
                            "A pause between frames below 2/100 second is shown as 10/100 "
                            "second by web browsers, so the animation would play slower there."});
    }
    return warnings;
}

}  // namespace glint
