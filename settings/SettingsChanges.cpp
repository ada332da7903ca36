// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsChanges.h"

namespace glint {
namespace {

// Merges three versions of the export settings field by field: a field that differs between the
// earlier and the later version takes the later value, and the others keep what the base holds.
// KeepChanges starts from a copy of the base and passes the fields to TakeChange, which never
// looks at the value it overwrites. With iterations at 5 before and 5 after, a base of 8 stays 8;
// with 10 after, it becomes 10.
template <typename Field>
void TakeChange(Field& into, const Field& before, const Field& after) {
    if (!(before == after)) {
        into = after;
    }
}

}  // namespace

ExportSettings KeepChanges(const ExportSettings& base, const ExportSettings& before,
                           const ExportSettings& after) {
    // A field without a TakeChange below keeps the base's value, so a user's change to it would be
    // lost.
    ExportSettings merged = base;
    TakeChange(merged.commentText, before.commentText, after.commentText);
    TakeChange(merged.dataDirectory, before.dataDirectory, after.dataDirectory);
    TakeChange(merged.exportFile, before.exportFile, after.exportFile);
    TakeChange(merged.iterations, before.iterations, after.iterations);
    for (size_t range = 0; range < RangeCount; ++range) {
        // Ranges are compared one by one: a new map for one leaves the others as in the base.
        TakeChange(merged.mapFile[range], before.mapFile[range], after.mapFile[range]);
        TakeChange(merged.ringCount[range], before.ringCount[range], after.ringCount[range]);
    }
    TakeChange(merged.persistenceMinutes, before.persistenceMinutes, after.persistenceMinutes);
    TakeChange(merged.rateMinutesPerSecond, before.rateMinutesPerSecond,
               after.rateMinutesPerSecond);
    TakeChange(merged.zoom, before.zoom, after.zoom);
    TakeChange(merged.startTime, before.startTime, after.startTime);
    TakeChange(merged.endTime, before.endTime, after.endTime);
    TakeChange(merged.frameDelay, before.frameDelay, after.frameDelay);
    TakeChange(merged.lastFrameDelay, before.lastFrameDelay, after.lastFrameDelay);
    TakeChange(merged.crosshairs, before.crosshairs, after.crosshairs);
    TakeChange(merged.labelRings, before.labelRings, after.labelRings);
    TakeChange(merged.units, before.units, after.units);
    TakeChange(merged.compact, before.compact, after.compact);
    TakeChange(merged.ageClasses, before.ageClasses, after.ageClasses);
    TakeChange(merged.statistics, before.statistics, after.statistics);
    TakeChange(merged.activityGraph, before.activityGraph, after.activityGraph);
    return merged;
}

}  // namespace glint
