// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ExtrasPicture.h"

#include <algorithm>
#include <span>
#include <vector>

#include "archive/StrikeArchive.h"
#include "archive/StrikeWindow.h"
#include "drawing/ExtrasPanel.h"

namespace glint {
namespace {

// Decides which extras an export shows and draws them on its static picture. PlanExtras turns the
// settings into an ExtrasPlan with the age boundaries and the period; DrawExtras then paints from
// that plan and fills in its classColours, so the plan has to come first. DrawExtras blanks the
// panels before it calls FindRoom, because FindRoom judges an entry by the pixels that use it.
// CountActivity and GraphColumnOf map time to columns in the same way, so a frame within the
// period gets the column that counts strikes of its own time.
constexpr int64_t UnitsPerMinute = 30;
constexpr uint8_t LastMapEntry = 12;  // entries 13-15 have fixed roles

// The older classes' colours for each count of classes, fading from the strike colour's
// yellow through orange and red to dark red.
// clang-format off
constexpr std::array<std::array<PaletteColour, MaxAgeClasses - 1>, MaxAgeClasses + 1> OlderColours = {{
    {}, {},
    {{{200, 0, 0}}},
    {{{255, 140, 0}, {176, 0, 0}}},
    {{{255, 150, 0}, {230, 40, 0}, {150, 0, 0}}},
    {{{255, 170, 0}, {255, 105, 0}, {220, 20, 0}, {140, 0, 0}}},
    {{{255, 190, 0}, {255, 135, 0}, {250, 70, 0}, {200, 0, 0}, {120, 0, 0}}},
}};
// clang-format on

int64_t ColourDistance(const Palette& palette, int a, int b) {
    // The squared distance is enough, as only the order of distances matters: (255, 140, 0) and
    // (255, 150, 0) give 100.
    int64_t sum = 0;
    for (int channel = 0; channel < 3; ++channel) {
        const int64_t d = palette[a * 3 + channel] - palette[b * 3 + channel];
        sum += d * d;
    }
    return sum;
}

// Palette entries of 1-12 for `needed` colours: unused ones first, then entries freed by
// merging the closest two map colours (the rarer moves to the other; entry 0 is the panel's
// and the clock's background and always stays).
std::vector<uint8_t> FindRoom(FrameCanvas& canvas, const Palette& palette, int needed) {
    std::array<size_t, PaletteEntries> use{};
    for (int i = 0; i < CanvasPixels; ++i) {
        ++use[canvas.Data()[i]];
    }
    std::vector<uint8_t> room;
    for (uint8_t entry = 1; entry <= LastMapEntry; ++entry) {
        if (use[entry] == 0) {
            room.push_back(entry);
        }
    }
    while (static_cast<int>(room.size()) < needed) {
        int bestFrom = -1;
        int bestTo = -1;
        int64_t bestDistance = INT64_MAX;
        for (int a = 0; a <= LastMapEntry; ++a) {
            for (int b = a + 1; b <= LastMapEntry; ++b) {
                // An unused entry has no pixels to move, so merging with it would free nothing
                // more.
                if (use[a] == 0 || use[b] == 0) {
                    continue;
                }
                const int64_t distance = ColourDistance(palette, a, b);
                if (distance < bestDistance) {
                    bestDistance = distance;
                    // Entry 0 can only receive pixels, even when it is the rarer. On equal counts
                    // b moves to a: if entries 3 and 7 have 40 pixels each, the pixels of 7 become
                    // 3 and 7 is freed.
                    const bool moveA = a != 0 && use[a] < use[b];
                    bestFrom = moveA ? a : b;
                    bestTo = moveA ? b : a;
                }
            }
        }
        // No pair is left once at most one entry of 0-12 is in use, and `room` then holds at least
        // 11 entries.
        if (bestFrom < 0) {
            break;
        }
        uint8_t* pixels = canvas.Data();
        std::replace(pixels, pixels + CanvasPixels, static_cast<uint8_t>(bestFrom),
                     static_cast<uint8_t>(bestTo));
        use[bestTo] += use[bestFrom];
        use[bestFrom] = 0;
        room.push_back(static_cast<uint8_t>(bestFrom));
    }
    // Freed entries were added in the order of the merges; after sorting, the newer classes take
    // the lower entries.
    std::sort(room.begin(), room.end());
    return room;
}

std::array<uint32_t, ExtrasLayout::GraphColumns> CountActivity(const ExportSettings& settings,
                                                               const ExtrasPlan& plan) {
    std::array<uint32_t, ExtrasLayout::GraphColumns> counts{};
    // An empty period has no columns to fill, and the division below would be by zero.
    if (plan.periodUnits <= 0) {
        return counts;
    }
    StrikeArchive archive(settings.dataDirectory);
    std::vector<TimedStrike> strikes;
    // Enough minutes before the end to reach back past the start.
    const int64_t minutes = plan.periodUnits / UnitsPerMinute + 2;
    // A period of 1801 units asks for 60 + 2 minutes, since the division drops the odd unit. The
    // loop below leaves out strikes outside the period.
    archive.CollectTimedStrikes(settings.endTime,
                                static_cast<int>(std::min<int64_t>(minutes, INT32_MAX)),
                                settings.zoom, strikes);
    for (const TimedStrike& strike : strikes) {
        const int64_t since = strike.time - plan.periodStart;
        if (since >= 0 && since < plan.periodUnits) {
            ++counts[static_cast<size_t>(since * ExtrasLayout::GraphColumns / plan.periodUnits)];
        }
    }
    return counts;
}

}  // namespace

ExtrasPlan PlanExtras(const ExportSettings& settings) {
    ExtrasPlan plan;
    const int persistence = std::max(settings.persistenceMinutes, 0);
    // A class count outside the limits gives no legend and a single class. With a count inside
    // them but a persistence of 0, the legend stays, again with a single class.
    const bool aged = settings.ageClasses >= Limits.ageClasses.minimum &&
                      settings.ageClasses <= Limits.ageClasses.maximum;
    plan.legend = aged;
    plan.classes = aged && persistence > 0 ? settings.ageClasses : 1;
    plan.statistics = settings.statistics == 1;
    plan.graph = settings.activityGraph == 1;
    plan.units = settings.units;
    plan.persistenceMinutes = persistence;
    const int64_t window = persistence * UnitsPerMinute;
    // With 5 minutes and 4 classes the window is 150 units, and the boundaries are 0, 38, 75, 113
    // and, set after the loop, 150.
    for (int k = 0; k < plan.classes; ++k) {
        // Rounded up: class k holds the ages a with a * classes / window >= k.
        plan.boundaries[static_cast<size_t>(k)] = (k * window + plan.classes - 1) / plan.classes;
    }
    plan.boundaries[static_cast<size_t>(plan.classes)] = window;
    if (settings.startTime.IsValid() && settings.endTime.IsValid()) {
        plan.periodStart = StrikeClockUnit(settings.startTime);
        // The end's own unit belongs to the period, so equal times give 1. An end before the start
        // gives 0, which CountActivity and GraphColumnOf treat as empty.
        plan.periodUnits =
            std::max<int64_t>(StrikeClockUnit(settings.endTime) - plan.periodStart + 1, 0);
    }
    return plan;
}

void DrawExtras(const ExportSettings& settings, ExtrasPlan& plan, FrameCanvas& canvas,
                Palette& palette) {
    if (plan.statistics) {
        DrawStatistics(canvas, StormFigures{}, plan.units);  // clears its rows; frames redraw it
    }
    if (plan.legend) {
        // Cleared first, so that the panel's own pixels there count as background.
        const uint8_t strike[] = {StrikeColour};
        DrawAgeLegend(canvas, strike, std::span(plan.boundaries).first(2));
    }
    if (plan.graph) {
        // Bars without counts, for the same reason as the legend above; the real ones follow once
        // FindRoom is done with the canvas.
        DrawActivityBars(canvas, {});
    }
    if (plan.classes > 1) {
        const std::vector<uint8_t> room = FindRoom(canvas, palette, plan.classes - 1);
        const auto& colours = OlderColours[static_cast<size_t>(plan.classes)];
        // Class 0 keeps StrikeColour and class 1 takes the first entry found. No pixel uses these
        // entries any more, so giving them new colours leaves the map as it is.
        for (int k = 1; k < plan.classes && k - 1 < static_cast<int>(room.size()); ++k) {
            const uint8_t entry = room[static_cast<size_t>(k - 1)];
            const PaletteColour colour = colours[static_cast<size_t>(k - 1)];
            palette[entry * 3] = colour.red;
            palette[entry * 3 + 1] = colour.green;
            palette[entry * 3 + 2] = colour.blue;
            plan.classColours[static_cast<size_t>(k)] = entry;
        }
    }
    if (plan.legend) {
        const auto classes = static_cast<size_t>(plan.classes);
        DrawAgeLegend(canvas, std::span(plan.classColours).first(classes),
                      std::span(plan.boundaries).first(classes + 1));
    }
    if (plan.graph) {
        const auto counts = CountActivity(settings, plan);
        DrawActivityBars(canvas, counts);
    }
}

int GraphColumnOf(const ExtrasPlan& plan, int64_t frameUnit) {
    if (plan.periodUnits <= 0) {
        return 0;
    }
    const int64_t column =
        (frameUnit - plan.periodStart) * ExtrasLayout::GraphColumns / plan.periodUnits;
    // A frame time outside the period gets the first or the last column.
    return static_cast<int>(std::clamp<int64_t>(column, 0, ExtrasLayout::GraphColumns - 1));
}

}  // namespace glint
