// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/SampleSettings.h"

#include "archive/DailyFilePath.h"

namespace glint::test {

// Builds ready-made export settings for tests. Each function starts from a default ExportSettings
// and sets the fields it needs, so the rest follow that type's defaults. The folders and maps
// named are not opened or checked here.
ExportSettings MinuteFrames(const std::string& dataDirectory, int frames) {
    ExportSettings settings;
    settings.dataDirectory = dataDirectory;
    settings.startTime = COleDateTime(2000, 6, 15, 12, 0, 0);
    // The start has a frame of its own, so 5 frames end at 12:04.
    settings.endTime = settings.startTime + COleDateTimeSpan(0, 0, frames - 1, 0);
    settings.rateMinutesPerSecond = 1;  // with a pause of one second: a minute per frame
    settings.frameDelay = 100;
    settings.persistenceMinutes = 60;
    settings.zoom = 0;
    return settings;
}

ExportSettings RingsAndCrosshairsOverMidnight(const std::string& strikeFolder) {
    ExportSettings settings;
    settings.dataDirectory = strikeFolder + YearFolderMarker;
    settings.startTime = COleDateTime(2001, 3, 7, 23, 0, 0);
    settings.endTime = COleDateTime(2001, 3, 8, 1, 0, 0);
    settings.frameDelay = 50;
    settings.ringCount = {4, 2, 3};
    settings.labelRings = 1;
    settings.crosshairs = 1;
    return settings;
}

ExportSettings SmallSampleNight(const std::string& sampleFolder) {
    ExportSettings settings;
    settings.startTime = COleDateTime(2024, 7, 14, 23, 0, 0);
    settings.endTime = COleDateTime(2024, 7, 15, 1, 0, 0);
    settings.dataDirectory = sampleFolder + "/archive//year";
    settings.zoom = 0;
    // Only range 0 gets a map and a ring count, matching the zoom of 0 above; the other ranges
    // keep their defaults.
    settings.mapFile[0] = sampleFolder + "/maps/map-100mi.bmp";
    settings.ringCount[0] = 4;
    settings.labelRings = 1;
    settings.crosshairs = 1;
    settings.persistenceMinutes = 30;
    return settings;
}

ExportSettings NonDefaultSettings() {
    // A field added to ExportSettings needs a value here too, or the rule that every field differs
    // no longer holds.
    ExportSettings settings;
    settings.commentText = "Storm of the year";
    settings.dataDirectory = "/data/strikes";
    settings.exportFile = "/www/storm.gif";
    settings.iterations = -1;
    // The three ranges get different values here and in ringCount, so exchanging two of them
    // changes the settings.
    settings.mapFile = {"/maps/100.bmp", "", "/maps/300.bmp"};
    settings.persistenceMinutes = 0;
    settings.rateMinutesPerSecond = 30;
    settings.zoom = 2;
    settings.startTime = COleDateTime(2003, 7, 4, 18, 0, 5);
    settings.endTime = COleDateTime(2003, 7, 5, 2, 59, 59);
    settings.frameDelay = 7;
    settings.lastFrameDelay = 500;
    settings.ringCount = {0, 3, 99};
    settings.crosshairs = 1;
    settings.labelRings = 1;
    settings.units = 1;
    settings.compact = 1;
    settings.ageClasses = 5;
    settings.statistics = 1;
    settings.activityGraph = 1;
    return settings;
}

}  // namespace glint::test
