// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/OutputGuard.h"

#include "archive/DailyFilePath.h"
#include "export/ExportName.h"
#include "export/PeriodDays.h"
#include "io/FileIdentity.h"

namespace glint {
namespace {

// Stops an export from overwriting what it reads. The completed output name is resolved to a file
// identity once, which is then compared with the chosen map and with the daily files from the
// first window's start to the end time. The first match ends the search and becomes the refusal
// text; no match gives an empty result.
constexpr const char* ChooseAnother = " Choose another name for the export file.";

// Two empty optionals compare equal, so `output` must hold an identity here; the caller returns
// early when it has none.
bool IsFile(const std::optional<FileIdentity>& output, const std::string& path) {
    return !path.empty() && IdentifyFile(path) == output;
}

// The first time whose daily file the export reads: the frames' windows reach back from the
// start.
COleDateTime FirstDayRead(const ExportSettings& settings) {
    // A start at 00:30 with 60 minutes of persistence reaches back to 23:30, so the previous day's
    // file counts as read too.
    const COleDateTime first =
        settings.startTime - COleDateTimeSpan(0, 0, settings.persistenceMinutes, 0);
    return first.IsValid() ? first : settings.startTime;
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
    // A loaded record may hold zoom -1 or any other number; the map name then stays empty, which
    // IsFile never matches.
    const bool rangeChosen = settings.zoom >= 0 && settings.zoom < RangeCount;
    const std::string map = rangeChosen ? settings.mapFile[static_cast<size_t>(settings.zoom)] : "";
    if (IsFile(outputFile, map)) {
        return named + "the background map \"" + map + "\": writing it would destroy the map." +
               ChooseAnother;
    }
    std::optional<std::string> refusal;
    ForEachDayOfPeriod(FirstDayRead(settings), settings.endTime, [&](const COleDateTime& day) {
        const std::string path = DailyFilePath(settings.dataDirectory, day);
        // Where file names are case-sensitive the two spellings can be different files, so both
        // are compared.
        for (const std::string& name : {path, UpperCaseDailyFilePath(path)}) {
            if (IsFile(outputFile, name)) {
                refusal = named + "the daily strike file \"" + name +
                          "\" of the period: writing it would destroy the strikes of that day." +
                          ChooseAnother;
                // Returning false ends the walk over the days, so the first match is the one
                // reported.
                return false;
            }
        }
        return true;
    });
    return refusal;
}

}  // namespace glint
