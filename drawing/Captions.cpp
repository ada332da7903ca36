// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/Captions.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "drawing/BitmapFont.h"
#include "engine/Palette.h"

namespace glint {
namespace {

// Writes the texts of the panel at column 500: the captions and settings of an export, and the
// clock of a frame. Captions are drawn in OverlayColour and values in ClockColour. FormatDate and
// FormatTime fill a buffer of the caller and return the length, from which the caller makes the
// view that DrawString takes.
constexpr int PanelLeft = 500;
constexpr int ClockDateRow = 270;
constexpr int ClockTimeRow = 285;

struct Caption {
    int y;
    const char* text;
};
// Each y is the top row of a text. The values stand 20 rows below their captions, as "From:" at 40
// and the start date at 60, so a caption and its value rows move together.
constexpr Caption Captions[] = {
    {5, "Lightning strikes"}, {40, "From:"},         {100, "To:"},
    {160, "Rate:"},           {205, "Persistence:"}, {250, "Display:"},
};
constexpr int StartDateRow = 60;
constexpr int StartTimeRow = 75;
constexpr int EndDateRow = 120;
constexpr int EndTimeRow = 135;
constexpr int RateRow = 180;
constexpr int PersistenceRow = 225;

// Day-month-year without leading zeros, -1 for each part of an invalid date.
int FormatDate(const COleDateTime& time, char (&text)[48]) {
    // Three ints of up to 11 characters and two dashes make 35, so the returned length stays
    // within the 48 bytes. 7 March 2024 gives "7-3-2024".
    return std::snprintf(text, sizeof text, "%i-%i-%i", time.GetDay(), time.GetMonth(),
                         time.GetYear());
}

// "%H:%M:%S" as COleDateTime::Format gives it, without its string: empty when invalid.
int FormatTime(const COleDateTime& time, char (&text)[48]) {
    // Without this check the parts of an invalid time would be printed as numbers. Length 0 makes
    // the caller draw nothing.
    if (!time.IsValid()) {
        text[0] = '\0';
        return 0;
    }
    return std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.GetHour(), time.GetMinute(),
                         time.GetSecond());
}

// The format must take exactly one int, and its text must fit 47 characters or it is cut.
std::string FormatNumber(const char* format, int value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

void DrawCaptions(const ExportSettings& settings, FrameCanvas& canvas) {
    for (const Caption& caption : Captions) {
        DrawString(canvas, PanelLeft, caption.y, caption.text, OverlayColour);
    }
    DrawString(canvas, PanelLeft, PersistenceRow,
               FormatNumber("%i min", settings.persistenceMinutes), ClockColour);
    DrawString(canvas, PanelLeft, RateRow,
               FormatNumber("%i min/sec", settings.rateMinutesPerSecond), ClockColour);
    // One buffer serves all four lines, so each text must be drawn before the next is formatted.
    char text[48];
    int length = FormatDate(settings.startTime, text);
    DrawString(canvas, PanelLeft, StartDateRow, std::string_view(text, length), ClockColour);
    length = FormatTime(settings.startTime, text);
    DrawString(canvas, PanelLeft, StartTimeRow, std::string_view(text, length), ClockColour);
    length = FormatDate(settings.endTime, text);
    DrawString(canvas, PanelLeft, EndDateRow, std::string_view(text, length), ClockColour);
    length = FormatTime(settings.endTime, text);
    DrawString(canvas, PanelLeft, EndTimeRow, std::string_view(text, length), ClockColour);
}

void DrawFrameClock(FrameCanvas& frame, const COleDateTime& frameTime) {
    // DrawGlyph leaves clear bits alone, so old digits would show through without this fill. Rows
    // 270 to 300 cover both lines: the date from 270 and the time from 285, each 16 rows high.
    for (int y = ClockArea::Top; y < ClockArea::Top + ClockArea::Height; ++y) {
        std::fill_n(&frame.At(ClockArea::Left, y), ClockArea::Width, ClockArea::Background);
    }
    char text[48];
    int length = FormatDate(frameTime, text);
    DrawString(frame, PanelLeft, ClockDateRow, std::string_view(text, length), ClockColour);
    length = FormatTime(frameTime, text);
    DrawString(frame, PanelLeft, ClockTimeRow, std::string_view(text, length), ClockColour);
}

}  // namespace glint
