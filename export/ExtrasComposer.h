// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "archive/StrikeArchive.h"
#include "datetime/COleDateTime.h"
#include "engine/FrameCanvas.h"
#include "export/ExtrasPicture.h"
#include "export/PositionQueue.h"
#include "exportsettings/ExportSettings.h"

namespace glint {

// Composes the frames of an export with extras, each from the one before, as FrameComposer does:
// a pixel shows the colour of the newest age class among its strikes, the statistics lines and
// the activity graph's cursor follow the frame. The window's strikes are kept oldest first with
// one mark per class boundary, so a strike costs one step per class it passes through, whatever
// the persistence; only pixels whose newest class changes are drawn again.
class ExtrasComposer {
public:
    ExtrasComposer(const FrameCanvas& staticPicture, StrikeArchive& archive,
                   const ExportSettings& settings, const ExtrasPlan& plan);

    // As FrameComposer::ComposeNext.
    bool ComposeNext(const COleDateTime& frameTime, FrameCanvas& frame, CanvasRect& changed);
    // Composes the frame of `frameTime` from nothing, for frames out of order.
    void ComposeAlone(const COleDateTime& frameTime, FrameCanvas& frame);

private:
    void StartAgain();
    void Add(const TimedStrike& strike);
    void RemoveOldest();
    void AdvanceMarks(int64_t frameUnit);
    void CountChange(CanvasPoint pixel, int classIndex, int delta);
    void RedrawPixels(CanvasRect& changed);
    void DrawPanel(const COleDateTime& frameTime, int64_t frameUnit, CanvasRect& changed);
    void TakeWindow(int64_t frameUnit, bool known, CanvasRect& changed);

    const FrameCanvas& staticPicture;
    StrikeArchive& archive;
    ExportSettings settings;
    ExtrasPlan plan;
    FrameCanvas current;
    PositionQueue<TimedStrike> window;  // the window's strikes, oldest first
    // marks[k]: the strikes before it are of class k or older (k >= 1).
    std::array<uint64_t, MaxAgeClasses> marks{};
    uint64_t rateMark = 0;  // the strikes from here on are within the rate's minutes
    // Positions of strikes nearer than every newer one: the front is the window's nearest.
    PositionQueue<uint64_t> nearest;
    std::vector<uint32_t> counts;  // strikes of each class on each pixel, class after class
    std::vector<uint32_t> passed;  // pixels whose count of a class went to or from zero
    std::vector<TimedStrike> entering;
    std::vector<TimedStrike> leaving;
    std::vector<TimedStrike> scratch;  // for ordering `entering`
    std::vector<std::pair<size_t, size_t>> runs;
    std::vector<uint8_t> areaBefore;
    int cursorColumn = -1;
};

}  // namespace glint
