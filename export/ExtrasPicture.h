// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>

#include "engine/FrameCanvas.h"
#include "engine/Palette.h"
#include "exportsettings/ExportSettings.h"
#include "exportsettings/SettingsLimits.h"

namespace glint {

// What the extras of one export draw, and where: the age classes with their colours and their
// lower ages, the statistics and the activity graph's period.
struct ExtrasPlan {
    int classes = 1;  // age classes of the strikes drawn; 1 is the strike colour alone
    bool legend = false;
    bool statistics = false;
    bool graph = false;
    int units = 0;
    int persistenceMinutes = 0;
    // Picture index of each class, newest first; the first is StrikeColour.
    std::array<uint8_t, MaxAgeClasses> classColours{StrikeColour};
    // Lower age of each class in 2-second units, then the window's end (its oldest age).
    std::array<int64_t, MaxAgeClasses + 1> boundaries{};
    int64_t periodStart = 0;  // StrikeClockUnit of the period's start
    int64_t periodUnits = 0;  // its length in 2-second units; 0 for an empty period

    bool Active() const { return classes > 1 || legend || statistics || graph; }
};

// The extras of `settings` with the classes' ages; colours not placed yet. A persistence of 0
// gives one class (every strike shown is new).
[[nodiscard]] ExtrasPlan PlanExtras(const ExportSettings& settings);

// Adds the extras to the static picture: finds palette entries for the older classes' colours
// (entries of 1-12 no pixel uses, else by merging the closest two map colours, which moves the
// pixels of the rarer one), draws the legend and the activity graph of the whole period.
void DrawExtras(const ExportSettings& settings, ExtrasPlan& plan, FrameCanvas& canvas,
                Palette& palette);

// The activity graph column of a frame time, 0 to GraphColumns - 1.
int GraphColumnOf(const ExtrasPlan& plan, int64_t frameUnit);

}  // namespace glint
