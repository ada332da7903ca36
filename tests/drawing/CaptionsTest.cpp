// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/Captions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawing/BitmapFont.h"
#include "tests/support/CanvasFrames.h"

namespace glint {
namespace {

// One expected text of the panel. It has no x because ExpectedPanel starts every line at column
// 500.
struct Line {
    int y;
    std::string text;
    int colour;
};

// The panel as the layout describes it, drawn text by text.
FrameCanvas ExpectedPanel(const std::vector<Line>& lines) {
    // Starts from a default canvas, as the tests do for the canvas given to DrawCaptions, so the
    // two differ only where the drawing differs.
    FrameCanvas canvas;
    for (const Line& line : lines) {
        DrawString(canvas, 500, line.y, line.text, line.colour);
    }
    return canvas;
}

int Differences(const FrameCanvas& a, const FrameCanvas& b) {
    int differences = 0;
    for (int i = 0; i < CanvasPixels; ++i) {
        // The comparison counts as 0 or 1, so the sum is the number of differing pixels over the
        // whole canvas, not just the panel.
        differences += a.Data()[i] != b.Data()[i];
    }
    return differences;
}

// The settings of one export, and next to them the texts they must produce, typed by hand so that
// the date and number formatting is checked too.
struct PanelCase {
    const char* name;
    COleDateTime start, end;
    int rate, persistence;
    const char* startDate;
    const char* startTime;
    const char* endDate;
    const char* endTime;
    const char* rateText;
    const char* persistenceText;
};

TEST(DrawCaptions, DrawsTheLayoutsTextsRowsAndColours) {
    const PanelCase cases[] = {
        {"a period of one day", COleDateTime(2001, 2, 1, 0, 0, 0),
         COleDateTime(2001, 2, 2, 0, 0, 0), 60, 30, "1-2-2001", "00:00:00", "2-2-2001", "00:00:00",
         "60 min/sec", "30 min"},
        {"no leading zeros in dates, two digits in times", COleDateTime(2001, 2, 16, 9, 5, 0),
         COleDateTime(2001, 12, 31, 23, 59, 59), 65535, 0, "16-2-2001", "09:05:00", "31-12-2001",
         "23:59:59", "65535 min/sec", "0 min"},
        {"an invalid end", COleDateTime(1999, 7, 4, 12, 30, 1), COleDateTime::Invalid(), 1, 65535,
         "4-7-1999", "12:30:01", "-1--1--1", "", "1 min/sec", "65535 min"},
    };
    // For the invalid end, the day, month and year each print as -1, which joined by hyphens gives
    // "-1--1--1", and the time line stays empty.
    for (const PanelCase& c : cases) {
        ExportSettings settings;
        settings.startTime = c.start;
        settings.endTime = c.end;
        settings.rateMinutesPerSecond = c.rate;
        settings.persistenceMinutes = c.persistence;
        FrameCanvas canvas;
        DrawCaptions(settings, canvas);
        const FrameCanvas expected = ExpectedPanel({
            {5, "Lightning strikes", 13},
            {40, "From:", 13},
            {60, c.startDate, 15},
            {75, c.startTime, 15},
            {100, "To:", 13},
            {120, c.endDate, 15},
            {135, c.endTime, 15},
            {160, "Rate:", 13},
            {180, c.rateText, 15},
            {205, "Persistence:", 13},
            {225, c.persistenceText, 15},
            {250, "Display:", 13},
        });
        EXPECT_EQ(Differences(canvas, expected), 0) << c.name;
    }
}

// "Lightning strikes" has 17 characters, so its last cell starts at 500 + 16 * 8 = 628 and ends at
// 635. Columns 636 to 639 must stay 0 in the caption's 16 rows.
TEST(DrawCaptions, KeepsTheLongestCaptionLeftOfTheCanvasEdge) {
    ExportSettings settings;
    FrameCanvas canvas;
    DrawCaptions(settings, canvas);
    bool lastLetterShows = false;  // the "s" in the cell of columns 628-635
    for (int y = 5; y < 21; ++y) {
        for (int x = 628; x <= 635; ++x) {
            lastLetterShows |= canvas.At(x, y) == 13;
        }
        for (int x = 636; x < CanvasWidth; ++x) {
            EXPECT_EQ(canvas.At(x, y), 0);
        }
    }
    // Without this, a caption that was missing or cut short would also leave the right edge empty
    // and pass.
    EXPECT_TRUE(lastLetterShows);
}

// Must not be 0, or the cleared clock area could not be told from the map around it.
constexpr uint8_t MapColour = 9;

// The frame clock against the documented drawing on the canvas: the area cleared to 0, then
// the date and the time line, each over whatever the frame held before.
TEST(DrawFrameClock, ClearsTheClockAreaToIndexZeroAndDrawsDateAndTime) {
    const COleDateTime times[] = {
        COleDateTime(2001, 2, 1, 0, 0, 0),     COleDateTime(2024, 12, 31, 23, 59, 59),
        COleDateTime(1899, 12, 30, 9, 5, 7),   COleDateTime(9999, 10, 28, 18, 8, 8),
        COleDateTime::FromOleDate(36922.4999), COleDateTime::Invalid(),
    };
    // The times include one and two digit parts, day zero of OLE dates, a fraction of a day that
    // falls between whole seconds, and an invalid time.
    for (const COleDateTime& time : times) {
        FrameCanvas frame;
        std::fill_n(frame.Data(), CanvasPixels, uint8_t{MapColour});
        DrawFrameClock(frame, time);

        FrameCanvas expected;
        std::fill(expected.Data(), expected.Data() + CanvasPixels, MapColour);
        test::DrawClockPlainly(expected, time);
        int differences = 0;
        for (int y = 0; y < CanvasHeight; ++y) {
            for (int x = 0; x < CanvasWidth; ++x) {
                differences += frame.At(x, y) != expected.At(x, y);
            }
        }
        EXPECT_EQ(differences, 0) << time.Format("%Y-%m-%d %H:%M:%S");
        // These four pixels pin the cleared area without relying on DrawClockPlainly: it reaches
        // column 639 and row 300, and leaves row 301, column 499 and row 269 as they were.
        EXPECT_EQ(frame.At(639, 300), 0);
        EXPECT_EQ(frame.At(639, 301), MapColour);
        EXPECT_EQ(frame.At(499, 270), MapColour);
        EXPECT_EQ(frame.At(500, 269), MapColour);
    }
}

}  // namespace
}  // namespace glint
