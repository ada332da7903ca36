// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/ProgressReport.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "dialog/ControlIds.h"

namespace glint {

namespace {

// Passes the progress of an export on to the controls of a dialog window, as texts and as a bar
// position. PlanAnimation has to run before FrameWritten: it sets the bar's range and keeps its
// end in barMaximum, which limits each later position. Until then barMaximum is 1, and every frame
// would show as position 1.
constexpr const char* AddingMapText = "Adding bitmap...";
constexpr const char* CreatingFileText = "Creating GIF file...";
constexpr const char* CompressingText = "Compressing image...";
constexpr const char* LengthFormat = "Length of animation: %.2f sec.";
constexpr const char* FrameCountFormat = "Number of frames: %i";
constexpr const char* ProgressLineFormat = "Progress: adding frame %i of %i";
constexpr size_t TextSize = 96;  // room for every text but absurd lengths, which are cut
constexpr int FirstBarPosition = 1;
constexpr int BarRangeMask = 0xFFFF;  // the bar's range is 16 bits wide

const char* PhaseText(ExportPhase phase) {
    switch (phase) {
        case ExportPhase::AddingMap:
            return AddingMapText;
        case ExportPhase::CreatingFile:
            return CreatingFileText;
        // Leaves the switch instead of returning, so that a value outside the enumerators also
        // gets a text and no path ends without a return.
        case ExportPhase::Compressing:
            break;
    }
    return CompressingText;
}

// Formatted by the C library's printf, so that "%.2f" and "%i" read as the product's texts do.
template <typename... Values>
std::string FormatText(const char* format, Values... values) {
    // snprintf writes at most 95 characters and the terminator, so a longer text is cut, not
    // written past the buffer.
    char buffer[TextSize];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

}  // namespace

void ProgressReport::EnterPhase(ExportPhase phase) {
    if (window != nullptr) {
        window->SetItemText(PhaseId, PhaseText(phase));
    }
}

void ProgressReport::PlanAnimation(int32_t frameCount, double lengthSeconds) {
    if (window == nullptr) {
        return;
    }
    window->SetItemText(LengthId, FormatText(LengthFormat, lengthSeconds));
    window->SetItemText(FrameCountId, FormatText(FrameCountFormat, frameCount));
    // 70000 frames give 70000 - 65536 = 4464; 65536 frames give 0, which max lifts to 1.
    // barMaximum must not fall below FirstBarPosition, since std::clamp in FrameWritten requires
    // ordered limits.
    barMaximum = std::max(FirstBarPosition, frameCount & BarRangeMask);
    window->SetBarRange(ProgressBarId, FirstBarPosition, barMaximum);
}

void ProgressReport::FrameWritten(int32_t frame, int32_t frameCount) {
    if (window == nullptr) {
        return;
    }
    window->SetItemText(ProgressLineId, FormatText(ProgressLineFormat, frame, frameCount));
    // Frame 0 shows as position 1. With 70000 frames the bar is full from frame 4464 on, while the
    // progress line goes on counting.
    window->SetBarPosition(ProgressBarId, std::clamp(frame, FirstBarPosition, barMaximum));
    window->PaintNow();
}

}  // namespace glint
