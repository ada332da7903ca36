// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ExtrasComposer.h"

#include <algorithm>

#include "archive/StrikeDistance.h"
#include "archive/StrikeWindow.h"
#include "drawing/Captions.h"
#include "drawing/ExtrasPanel.h"
#include "engine/Palette.h"

namespace glint {
namespace {

// Composes animation frames by carrying one picture forward and redrawing only what differs from
// the last frame. The archive tells which strikes enter and leave; those shown wait in a queue in
// time order, and marks into that queue split them into age classes. Counts per class and pixel
// decide which pixels change colour, then the clock, statistics and graph cursor are drawn. This
// state lives on between calls, so frames should come in ascending time; when entering strikes are
// older than the newest one held, the window is fetched again.
constexpr int RateMinutes = 10;  // or the persistence, when that is shorter
// A unit of strike time is thus two seconds.
constexpr int64_t UnitsPerMinute = 30;
// The clock and the statistics lines below it, one area redrawn with every frame.
constexpr int PanelTop = ClockArea::Top;
constexpr int StatisticsBottom = ExtrasLayout::StatisticsTop + ExtrasLayout::StatisticsHeight;

uint32_t IndexOf(CanvasPoint pixel) {
    return static_cast<uint32_t>(pixel.y * CanvasWidth + pixel.x);
}

bool Older(const TimedStrike& a, const TimedStrike& b) {
    return a.time < b.time;
}

// The archive gives each day's strikes in time order, day after day in any order: the days'
// runs put in order sort the whole in linear time. `scratch` and `runs` keep their storage.
void OrderByTime(std::vector<TimedStrike>& strikes, std::vector<TimedStrike>& scratch,
                 std::vector<std::pair<size_t, size_t>>& runs) {
    // Also returns for an empty list, so the code below has at least two strikes.
    if (std::is_sorted(strikes.begin(), strikes.end(), Older)) {
        return;
    }
    runs.clear();
    size_t begin = 0;
    for (size_t i = 1; i < strikes.size(); ++i) {
        // A step back in time ends a run. Times 50, 60, 10, 20 give the runs (0, 2) and (2, 4),
        // which are then joined as 10, 20, 50, 60.
        if (Older(strikes[i], strikes[i - 1])) {
            runs.emplace_back(begin, i);
            begin = i;
        }
    }
    runs.emplace_back(begin, strikes.size());
    std::sort(runs.begin(), runs.end(), [&](const auto& a, const auto& b) {
        return Older(strikes[a.first], strikes[b.first]);
    });
    scratch.clear();
    for (const auto& [first, last] : runs) {
        scratch.insert(scratch.end(), strikes.begin() + static_cast<std::ptrdiff_t>(first),
                       strikes.begin() + static_cast<std::ptrdiff_t>(last));
    }
    if (!std::is_sorted(scratch.begin(), scratch.end(), Older)) {
        std::sort(scratch.begin(), scratch.end(), Older);  // runs that overlap: never from days
    }
    strikes.swap(scratch);
}

}  // namespace

// The size of counts is taken from the member plan, so plan must be declared before counts in the
// class.
ExtrasComposer::ExtrasComposer(const FrameCanvas& picture, StrikeArchive& strikeArchive,
                               const ExportSettings& exportSettings, const ExtrasPlan& extras)
    : staticPicture(picture),
      archive(strikeArchive),
      settings(exportSettings),
      plan(extras),
      counts(static_cast<size_t>(plan.classes) * CanvasPixels, 0),
      areaBefore(static_cast<size_t>(ClockArea::Width * (StatisticsBottom - PanelTop))) {}

// Drops the archive's memory of the last window first, so that the frame does not build on the one
// before; the changed area is of no use here.
void ExtrasComposer::ComposeAlone(const COleDateTime& frameTime, FrameCanvas& frame) {
    archive.ForgetWindow();
    CanvasRect changed;
    ComposeNext(frameTime, frame, changed);
}

// Returns false when the picture was rebuilt from the static one. The changed area then leaves out
// pixels that only the previous frame had coloured, so it must not be taken as the difference
// between the two frames.
bool ExtrasComposer::ComposeNext(const COleDateTime& frameTime, FrameCanvas& frame,
                                 CanvasRect& changed) {
    changed = CanvasRect();
    passed.clear();
    const int64_t frameUnit = StrikeClockUnit(frameTime);
    bool known =
        archive.MoveWindow(frameTime, plan.persistenceMinutes, settings.zoom, entering, leaving);
    OrderByTime(entering, scratch, runs);
    // The queue must stay in time order because the marks only move forward through it. Equal
    // times are in order and need no restart.
    if (known && !entering.empty() && !window.Empty() &&
        entering.front().time < window.Back().time) {
        // A frame before the last one: what enters is not the newest. Start from the whole.
        archive.ForgetWindow();
        known = archive.MoveWindow(frameTime, plan.persistenceMinutes, settings.zoom, entering,
                                   leaving);
        OrderByTime(entering, scratch, runs);
    }
    TakeWindow(frameUnit, known, changed);
    DrawPanel(frameTime, frameUnit, changed);
    // The caller gets a copy; current has to survive as the base of the next frame.
    std::copy_n(current.Data(), CanvasPixels, frame.Data());
    return known;
}

void ExtrasComposer::TakeWindow(int64_t frameUnit, bool known, CanvasRect& changed) {
    if (!known) {
        StartAgain();
    } else {
        // Only the number of leaving strikes matters: the queue is in time order, so those that
        // leave are at its front.
        for (size_t i = 0; i < leaving.size() && !window.Empty(); ++i) {
            RemoveOldest();
        }
    }
    for (const TimedStrike& strike : entering) {
        Add(strike);
    }
    // Follows the additions, since a strike that enters may already be too old for class 0.
    // Redrawing comes last, when the counts are final.
    AdvanceMarks(frameUnit);
    RedrawPixels(changed);
}

void ExtrasComposer::StartAgain() {
    std::copy_n(staticPicture.Data(), CanvasPixels, current.Data());
    std::fill(counts.begin(), counts.end(), 0u);
    window.Clear();
    nearest.Clear();
    marks.fill(window.Front());
    rateMark = window.Front();
    // No column is -1, so the next panel draws the cursor and finds no old one to erase.
    cursorColumn = -1;
}

// Every strike starts in class 0. In nearest, a newcomer drives out all strikes that are not
// nearer than itself, as they leave the window sooner and can never be nearest again. Distance
// orders 4, 6 followed by 5 leave 4, 5; a further 4 leaves only itself.
void ExtrasComposer::Add(const TimedStrike& strike) {
    const uint64_t position = window.End();
    window.Push(strike);
    CountChange(strike.pixel, 0, +1);
    const int64_t order = DistanceOrder(strike.offsetX, strike.offsetY);
    while (!nearest.Empty()) {
        const TimedStrike& farther = window[nearest.Back()];
        if (DistanceOrder(farther.offsetX, farther.offsetY) < order) {
            break;
        }
        nearest.PopBack();
    }
    nearest.Push(position);
}

void ExtrasComposer::RemoveOldest() {
    const uint64_t position = window.Front();
    int classIndex = 0;
    for (int k = 1; k < plan.classes; ++k) {
        // The class is the number of marks the strike lies before. With marks[1] = 8 and marks[2]
        // = 5, position 3 is in class 2 and position 6 in class 1.
        classIndex += position < marks[static_cast<size_t>(k)] ? 1 : 0;
    }
    CountChange(window[position].pixel, classIndex, -1);
    window.PopFront();
    for (uint64_t& mark : marks) {
        // A mark left behind the front would point at a strike that is gone.
        mark = std::max(mark, window.Front());
    }
    rateMark = std::max(rateMark, window.Front());
    // Front() is a position and nearest holds positions in window, hence the double lookup. They
    // ascend, so the oldest strike can only be the first.
    if (!nearest.Empty() && nearest[nearest.Front()] == position) {
        nearest.PopFront();
    }
}

void ExtrasComposer::AdvanceMarks(int64_t frameUnit) {
    // Classes go in ascending order because a strike must be counted in class k - 1 before it
    // moves to k; one that enters late can pass several classes in one call.
    for (int k = 1; k < plan.classes; ++k) {
        uint64_t& mark = marks[static_cast<size_t>(k)];
        const int64_t newestOfClass = frameUnit - plan.boundaries[static_cast<size_t>(k)];
        // With frameUnit 1000 and a boundary of 300, a strike of time 700 moves on and one of 701
        // stays.
        for (; mark < window.End() && window[mark].time <= newestOfClass; ++mark) {
            CountChange(window[mark].pixel, k - 1, -1);
            CountChange(window[mark].pixel, k, +1);
        }
    }
    const int64_t rateUnits = std::min(RateMinutes, plan.persistenceMinutes) * UnitsPerMinute;
    // At 10 minutes the rate covers 300 units: for frameUnit 1000, strikes from 701 on count as
    // recent.
    while (rateMark < window.End() && window[rateMark].time <= frameUnit - rateUnits) {
        ++rateMark;
    }
}

void ExtrasComposer::CountChange(CanvasPoint pixel, int classIndex, int delta) {
    const uint32_t index = IndexOf(pixel);
    uint32_t& count = counts[static_cast<size_t>(classIndex) * CanvasPixels + index];
    const bool wasZero = count == 0;
    // A delta of -1 becomes the largest uint32_t, and the wrapping sum takes one off. The count
    // must not be zero then.
    count += static_cast<uint32_t>(delta);
    // Only a count that leaves or reaches zero can change a pixel's colour. A pixel may be listed
    // twice, which is harmless because RedrawPixels compares values.
    if (wasZero != (count == 0)) {
        passed.push_back(index);
    }
}

void ExtrasComposer::RedrawPixels(CanvasRect& changed) {
    uint8_t* pixels = current.Data();
    for (const uint32_t index : passed) {
        uint8_t value = staticPicture.Data()[index];
        // The lowest class with a strike wins, so the youngest strike covers older ones; without
        // any, the static picture shows through.
        for (int k = 0; k < plan.classes; ++k) {
            if (counts[static_cast<size_t>(k) * CanvasPixels + index] > 0) {
                value = plan.classColours[static_cast<size_t>(k)];
                break;
            }
        }
        if (pixels[index] != value) {
            pixels[index] = value;
            changed.Include(static_cast<int>(index % CanvasWidth),
                            static_cast<int>(index / CanvasWidth));
        }
    }
}

void ExtrasComposer::DrawPanel(const COleDateTime& frameTime, int64_t frameUnit,
                               CanvasRect& changed) {
    const int bottom = plan.statistics ? StatisticsBottom : ClockArea::Top + ClockArea::Height;
    uint8_t* before = areaBefore.data();
    for (int y = PanelTop; y < bottom; ++y) {
        // Saved before drawing, so that the comparison below adds only pixels that really differ,
        // not the whole panel.
        before = std::copy_n(&current.At(ClockArea::Left, y), ClockArea::Width, before);
    }
    DrawFrameClock(current, frameTime);
    if (plan.statistics) {
        StormFigures figures;
        figures.strikes = static_cast<int64_t>(window.End() - window.Front());
        const int rateMinutes = std::min(RateMinutes, plan.persistenceMinutes);
        // A persistence of zero would divide by zero; the rate then keeps its initial value.
        if (rateMinutes > 0) {
            const auto recent = static_cast<int64_t>(window.End() - rateMark);
            // Rounds to the nearest whole number, halves up: 25 strikes in 10 minutes give 60 / 20
            // = 3, and 24 give 58 / 20 = 2.
            figures.ratePerMinute = (2 * recent + rateMinutes) / (2 * rateMinutes);
        }
        if (!nearest.Empty()) {
            const TimedStrike& strike = window[nearest[nearest.Front()]];
            figures.nearestDistance = StrikeDistance(strike.offsetX, strike.offsetY, plan.units);
            figures.nearestBearing = StrikeBearing(strike.offsetX, strike.offsetY);
        }
        DrawStatistics(current, figures, plan.units);
    }
    before = areaBefore.data();
    for (int y = PanelTop; y < bottom; ++y) {
        for (int x = ClockArea::Left; x < ClockArea::Left + ClockArea::Width; ++x) {
            if (*before++ != current.At(x, y)) {
                changed.Include(x, y);
            }
        }
    }
    if (plan.graph) {
        const int column = GraphColumnOf(plan, frameUnit);
        if (column != cursorColumn) {
            for (int y = ExtrasLayout::GraphBarsTop; y <= ExtrasLayout::GraphBottom; ++y) {
                if (cursorColumn >= 0) {
                    const int x = ExtrasLayout::Left + cursorColumn;
                    // The old cursor column is restored from the static picture. Both columns are
                    // added to the changed area here, since the panel comparison is already done.
                    current.At(x, y) = staticPicture.At(x, y);
                    changed.Include(x, y);
                }
                current.At(ExtrasLayout::Left + column, y) = ClockColour;
                changed.Include(ExtrasLayout::Left + column, y);
            }
            cursorColumn = column;
        }
    }
}

}  // namespace glint
