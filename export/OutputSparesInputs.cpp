// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/OutputSparesInputs.h"

#include <filesystem>
#include <vector>

#include "archive/DailyFilePath.h"
#include "export/ExportName.h"
#include "io/FileIdentity.h"
#include "io/Utf8Path.h"

namespace glint {
namespace {

constexpr const char* ChooseAnother = " Choose another name for the export file.";

bool IsFile(const std::optional<FileIdentity>& output, const std::string& path) {
    return !path.empty() && IdentifyFile(path) == output;
}

// The first time whose daily file the export reads: the frames' windows reach back from the
// start.
COleDateTime FirstDayRead(const ExportSettings& settings) {
    const COleDateTime first =
        settings.startTime - COleDateTimeSpan(0, 0, settings.persistenceMinutes, 0);
    return first.IsValid() ? first : settings.startTime;
}

// A folder the export reads daily files from, with the years whose files it reads there.
struct ReadFolder {
    std::string path;
    int firstYear;
    int lastYear;
};

// The folders of the period's daily files: the data folder, or one folder per year of the
// period. As many as the period has years, however long it is.
std::vector<ReadFolder> FoldersRead(const ExportSettings& settings, const COleDateTime& first) {
    std::vector<ReadFolder> folders;
    const int firstYear = first.GetYear();
    const int lastYear = settings.endTime.GetYear();
    for (int year = firstYear; year <= lastYear; ++year) {
        const std::string path = Utf8FromPath(
            PathFromUtf8(DailyFilePath(settings.dataDirectory, COleDateTime(year, 1, 1, 0, 0, 0)))
                .parent_path());
        if (!folders.empty() && folders.back().path == path) {
            folders.back().lastYear = year;
        } else {
            folders.push_back({path, year, year});
        }
    }
    return folders;
}

// Whether the export reads the daily file of that date in the folder: a day of the period
// whose year has these last two digits.
bool IsReadDay(const DailyFileDate& date, const ReadFolder& folder, const COleDateTime& first,
               const COleDateTime& last) {
    const COleDateTime firstDay(first.GetYear(), first.GetMonth(), first.GetDay(), 0, 0, 0);
    for (int year = folder.firstYear; year <= folder.lastYear; ++year) {
        if (year % 100 != date.shortYear) {
            continue;
        }
        const COleDateTime day(year, date.month, date.day, 0, 0, 0);
        if (day.IsValid() && day.GetOleDate() >= firstDay.GetOleDate() &&
            day.GetOleDate() <= last.GetOleDate()) {
            return true;
        }
    }
    return false;
}

std::string FolderText(const ReadFolder& folder) {
    return folder.path.empty() ? "." : folder.path;
}

std::string InFolder(const std::string& folder, const std::string& name) {
    return Utf8FromPath(PathFromUtf8(folder) / PathFromUtf8(name));
}

}  // namespace

Status CheckOutputSparesInputs(const ExportSettings& settings) {
    if (settings.exportFile.empty()) {
        return {};
    }
    const std::string output = CompleteExportName(settings.exportFile);
    const std::optional<FileIdentity> outputFile = IdentifyFile(output);
    const std::string named = "The export file \"" + output + "\" is ";
    const bool rangeChosen = settings.zoom >= 0 && settings.zoom < RangeCount;
    const std::string map = rangeChosen ? settings.mapFile[static_cast<size_t>(settings.zoom)] : "";
    if (outputFile && IsFile(outputFile, map)) {
        return Failure(named + "the background map \"" + map +
                       "\": writing it would destroy the map." + ChooseAnother);
    }
    const COleDateTime first = FirstDayRead(settings);
    if (!first.IsValid() || !settings.endTime.IsValid()) {
        return {};
    }
    const std::filesystem::path outputPath = PathFromUtf8(output);
    const std::optional<FileIdentity> outputFolder =
        IdentifyFile(Utf8FromPath(outputPath.has_parent_path() ? outputPath.parent_path() : "."));
    const std::optional<DailyFileDate> outputDate =
        ReadDailyFileName(Utf8FromPath(outputPath.filename()));
    const std::vector<ReadFolder> folders = FoldersRead(settings, first);
    // The output by any name or through a link: compared with each daily file of the period.
    for (const ReadFolder& folder : outputFile ? folders : std::vector<ReadFolder>()) {
        std::error_code failure;
        for (std::filesystem::directory_iterator entry(PathFromUtf8(FolderText(folder)), failure),
             end;
             !failure && entry != end; entry.increment(failure)) {
            const std::string name = Utf8FromPath(entry->path().filename());
            const std::optional<DailyFileDate> date = ReadDailyFileName(name);
            const std::string path = InFolder(folder.path, name);
            if (date && IsReadDay(*date, folder, first, settings.endTime) &&
                IsFile(outputFile, path)) {
                return Failure(
                    named + "the daily strike file \"" + path +
                    "\" of the period: writing it would destroy the strikes of that day." +
                    ChooseAnother);
            }
        }
    }
    // A file named as a daily file of the period, in either case, in a folder the export reads:
    // the twin of one that is there (".dat" beside ".DAT"), or one that is not there yet, which
    // later exports would read as strikes.
    if (!outputDate) {
        return {};
    }
    for (const ReadFolder& folder : folders) {
        const std::optional<FileIdentity> folderFile = IdentifyFile(FolderText(folder));
        if (folderFile && folderFile == outputFolder &&
            IsReadDay(*outputDate, folder, first, settings.endTime)) {
            return Failure(
                named + "named as a daily strike file in the folder \"" + FolderText(folder) +
                "\" that the export reads: later exports would read it as the strikes of "
                "that day." +
                ChooseAnother);
        }
    }
    return {};
}

}  // namespace glint
