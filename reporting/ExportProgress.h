// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace glint {

// The steps of an export that a front end may name, in the order they come.
enum class ExportPhase {
    AddingMap,     // the background map goes onto the canvas
    CreatingFile,  // the file's head is written
    Compressing,   // the frames are composed and written
};

// What an export reports while it runs. Front ends implement it and decide how to show it;
// calls come in this order from the thread that called the export: the phases, PlanAnimation
// once, then FrameWritten for each frame in frame order.
class ExportProgress {
public:
    virtual ~ExportProgress() = default;
    virtual void EnterPhase(ExportPhase phase) = 0;
    // The animation about to be written: its frame count (below 1 when it has no frame) and
    // its playing time.
    virtual void PlanAnimation(int32_t frameCount, double lengthSeconds) = 0;
    // Frame `frame` (from 1) of `frameCount` has gone to the output; the export stops after
    // it when the output has failed.
    virtual void FrameWritten(int32_t frame, int32_t frameCount) = 0;
};

// For exports that nobody watches.
class SilentProgress : public ExportProgress {
public:
    void EnterPhase(ExportPhase) override {}
    void PlanAnimation(int32_t, double) override {}
    void FrameWritten(int32_t, int32_t) override {}
};

}  // namespace glint
