// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/OutputGuard.h"

#include "archive/DailyFilePath.h"
#include "export/ExportName.h"
#include "io/FileIdentity.h"

namespace glint {
namespace {

// As far as the export's warnings look for daily files.
constexpr int MaxDaysSearched = 40000;
constexpr const char* ChooseAnother = " Choose another name for the export file.";

bool IsFile(const std::optional<FileIdentity>& output, const std::string& path) {
    return !path.empty() && IdentifyFile(path) == output;
}

// The first day whose file the export reads: the frames' windows reach back from the start.
COleDateTime FirstDayRead(const ExportSettings& settings) {
    COleDateTime first =
        settings.startTime - COleDateTimeSpan(0, 0, settings.persistenceMinutes, 0);
    if (!first.IsValid()) {
        first = settings.startTime;
    }
    return COleDateTime(first.GetYear(), first.GetMonth(), first.GetDay(), 0, 0, 0);
}

}  // namespace

std::optional<std::string> CheckOutputSparesInputs(const ExportSettings& settings) {
    if (settings.exportFile.empty()) {
        return std::nullopt;
    }
    const std::string output = CompleteExportName(settings.exportFile);
    const std::optional<FileIdentity> outputFile = IdentifyFile(output);
    if (!outputFile) {
        return std::nullopt;
    }
    const std::string named = "The export file \"" + output + "\" is ";
    const bool rangeChosen = settings.zoom >= 0 && settings.zoom < RangeCount;
    const std::string map = rangeChosen ? settings.mapFile[static_cast<size_t>(settings.zoom)] : "";
    if (IsFile(outputFile, map)) {
        return named + "the background map \"" + map + "\": writing it would destroy the map." +
               ChooseAnother;
    }
    const COleDateTime first = FirstDayRead(settings);
    if (!first.IsValid() || !settings.endTime.IsValid()) {
        return std::nullopt;
    }
    COleDateTime day = first;
    for (int days = 0; days < MaxDaysSearched && day.GetOleDate() <= settings.endTime.GetOleDate();
         ++days) {
        const std::string path = DailyFilePath(settings.dataDirectory, day);
        for (const std::string& name : {path, UpperCaseDailyFilePath(path)}) {
            if (IsFile(outputFile, name)) {
                return named + "the daily strike file \"" + name +
                       "\" of the period: writing it would destroy the strikes of that day." +
                       ChooseAnother;
            }
        }
        day = first + COleDateTimeSpan(days + 1.0);
    }
    return std::nullopt;
}

}  // namespace glint
