// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/Captions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawing/BitmapFont.h"

namespace glint {
namespace {

struct Line {
    int y;
    std::string text;
    int colour;
};

// The panel as the layout describes it, drawn text by text.
FrameCanvas ExpectedPanel(const std::vector<Line>& lines) {
    FrameCanvas canvas;
    for (const Line& line : lines) {
        DrawString(canvas, 500, line.y, line.text, line.colour);
    }
    return canvas;
}

int Differences(const FrameCanvas& a, const FrameCanvas& b) {
    int differences = 0;
    for (int i = 0; i < CanvasPixels; ++i) {
        differences += a.Data()[i] != b.Data()[i];
    }
    return differences;
}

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
    EXPECT_TRUE(lastLetterShows);
}

constexpr int16_t MapColour = 9;

TEST(DrawFrameClock, ClearsTheClockAreaToIndexZeroAndDrawsDateAndTime) {
    FrameCanvas canvas;
    std::fill(canvas.Data(), canvas.Data() + CanvasPixels, MapColour);
    DrawFrameClock(canvas, COleDateTime(2001, 2, 1, 0, 0, 0));

    FrameCanvas expected;
    std::fill(expected.Data(), expected.Data() + CanvasPixels, MapColour);
    for (int x = 500; x < 640; ++x) {
        for (int y = 270; y <= 300; ++y) {
            expected.At(x, y) = 0;
        }
    }
    DrawString(expected, 500, 270, "1-2-2001", 15);
    DrawString(expected, 500, 285, "00:00:00", 15);
    EXPECT_EQ(Differences(canvas, expected), 0);
    EXPECT_EQ(canvas.At(639, 300), 0);
    EXPECT_EQ(canvas.At(639, 301), MapColour);
    EXPECT_EQ(canvas.At(499, 270), MapColour);
    EXPECT_EQ(canvas.At(500, 269), MapColour);
}

TEST(RenderFrameClock, MatchesWhatDrawFrameClockLeavesPixelForPixel) {
    const COleDateTime times[] = {
        COleDateTime(2001, 2, 1, 0, 0, 0),     COleDateTime(2024, 12, 31, 23, 59, 59),
        COleDateTime(1899, 12, 30, 9, 5, 7),   COleDateTime(9999, 10, 28, 18, 8, 8),
        COleDateTime::FromOleDate(36922.4999), COleDateTime::Invalid(),
    };
    for (const COleDateTime& time : times) {
        FrameCanvas canvas;
        std::fill(canvas.Data(), canvas.Data() + CanvasPixels, MapColour);
        DrawFrameClock(canvas, time);
        ClockPatch patch;
        patch.fill(7);  // whatever the previous frame left
        RenderFrameClock(time, patch);

        // Both against the documented drawing: clear the area, then two lines of text.
        FrameCanvas expected;
        char date[48];
        std::snprintf(date, sizeof date, "%i-%i-%i", time.GetDay(), time.GetMonth(),
                      time.GetYear());
        DrawString(expected, 500, 270, date, 15);
        DrawString(expected, 500, 285, time.Format("%H:%M:%S"), 15);

        int patchDifferences = 0;
        int canvasDifferences = 0;
        for (int y = 0; y < ClockArea::Height; ++y) {
            for (int x = 0; x < ClockArea::Width; ++x) {
                const int16_t want = expected.At(500 + x, 270 + y);
                patchDifferences += patch[static_cast<size_t>(y * ClockArea::Width + x)] != want;
                canvasDifferences += canvas.At(500 + x, 270 + y) != want;
            }
        }
        EXPECT_EQ(patchDifferences, 0) << date;
        EXPECT_EQ(canvasDifferences, 0) << date;
    }
}

}  // namespace
}  // namespace glint
