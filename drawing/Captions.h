// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "datetime/COleDateTime.h"
#include "engine/FrameCanvas.h"
#include "exportsettings/ExportSettings.h"

namespace glint {

// The frame clock's rectangle, cleared to 0 before every frame.
struct ClockArea {
    static constexpr int Left = 500;
    static constexpr int Top = 270;
    static constexpr int Width = 140;
    static constexpr int Height = 31;
    static constexpr uint8_t Background = 0;
};

// The captions, the period, the rate and the persistence, drawn once per export.
void DrawCaptions(const ExportSettings& settings, FrameCanvas& canvas);
// Clears the clock area of a frame and draws the frame's date and time into it.
void DrawFrameClock(FrameCanvas& frame, const COleDateTime& frameTime);

}  // namespace glint
