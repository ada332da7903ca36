// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "drawing/BitmapFont.h"
#include "engine/FrameCanvas.h"
#include "tests/support/GifDecoder.h"
#include "tests/support/MemoryExport.h"
#include "tests/support/PlainStormFigures.h"
#include "tests/support/SmallSample.h"
#include "tests/support/StrikeFiles.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

// 12:00:00 on 7 March 2001 in 2-second units since midnight.
constexpr uint16_t Noon = 21600;
constexpr int PanelLeft = 500;
constexpr int PanelWidth = 140;
// Top pixel rows of the three text lines, 15 apart; the last line therefore ends at row 346.
constexpr int StatisticsRows[] = {302, 317, 332};
// The bars have rows 434 to 479, both included: 46 rows for the busiest column.
constexpr int GraphBarsTop = 434;
constexpr int GraphBottom = 479;
// These two are palette entries, not colours. Tests that compare them read the frame's indices
// directly, while tests of colours go through the palette with ColourAt.
constexpr uint8_t TextIndex = 15;
constexpr uint8_t BarIndex = 13;

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};
// GoogleTest finds this function through the namespace of Rgb and uses it to print the colours
// when a comparison fails.
void PrintTo(const Rgb& c, std::ostream* out) {
    *out << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

// Start and end are the same moment, which gives a single frame at noon. Tests that need more
// frames move both times; at rate 1 the frames are then one minute apart.
ExportSettings NoonSettings(const std::string& folder) {
    ExportSettings settings;
    settings.dataDirectory = folder;
    settings.startTime = COleDateTime(2001, 3, 7, 12, 0, 0);
    settings.endTime = settings.startTime;
    settings.persistenceMinutes = 60;
    settings.rateMinutesPerSecond = 1;
    return settings;
}

// ASSERT macros need a function that returns void, so failures here are only recorded and the
// possibly empty result is still returned. Callers must therefore assert the number of frames, or
// the palette's size, before they index into it.
test::DecodedGif ExportAndDecode(const ExportSettings& settings) {
    const test::MemoryExport exported = test::ExportToMemory(settings, 1);
    EXPECT_TRUE(exported.written);
    test::DecodedGif gif = test::DecodeGif(exported.bytes);
    EXPECT_TRUE(gif.ok) << gif.error;
    return gif;
}

// The statistics rows of `frame` hold exactly `lines`, white on the background.
void ExpectStatisticsLines(const std::vector<uint8_t>& frame,
                           const std::vector<std::string>& lines) {
    // The expected text is drawn with the same font routine on a fresh canvas. What is tested is
    // thus the wording, place and palette entry of the lines, not the shape of the letters.
    FrameCanvas expected;
    // There must be exactly three lines: more would run past StatisticsRows, and the failure
    // message reads lines[0] to lines[2].
    for (size_t i = 0; i < lines.size(); ++i) {
        DrawString(expected, PanelLeft, StatisticsRows[i], lines[i], TextIndex);
    }
    // The whole block of 140 by 45 pixels is compared, so stray pixels beside the text count as
    // well. One sum gives one failure instead of up to 6300.
    int wrong = 0;
    for (int y = StatisticsRows[0]; y < StatisticsRows[2] + 15; ++y) {
        for (int x = PanelLeft; x < PanelLeft + PanelWidth; ++x) {
            wrong += frame[static_cast<size_t>(y * CanvasWidth + x)] != expected.At(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0) << "expected " << lines[0] << " / " << lines[1] << " / " << lines[2];
}

// Looks up the pixel's entry and takes its three palette bytes: entry 2 is bytes 6, 7 and 8.
// Comparing colours keeps a test independent of which entry the export gave to a colour.
Rgb ColourAt(const test::DecodedGif& gif, const std::vector<uint8_t>& frame, int x, int y) {
    const size_t index = frame[static_cast<size_t>(y * CanvasWidth + x)];
    return {gif.palette[index * 3], gif.palette[index * 3 + 1], gif.palette[index * 3 + 2]};
}

// The rate is optional: it has no value when the persistence is 0, and the line then shows a dash.
std::string RateLine(const test::PlainFigures& figures) {
    return figures.ratePerMinute ? "Rate: " + std::to_string(*figures.ratePerMinute) + "/min"
                                 : "Rate: -";
}

// A strike is its time in 2-second units and its offsets east and south of the site, so a negative
// second offset lies north: 2517 x 0.0397246 gives 100 mi.
struct StatisticsCase {
    const char* name;
    std::vector<test::StrikeRecord> strikes;
    // In minutes, one being 30 units: 60 keeps strikes up to 1800 units old, and one at Noon -
    // 1801 has left the window.
    int persistence;
    int units;
    std::vector<std::string> lines;  // hand-worked: 0.0397246 mi per offset unit
};

// Strikes every 12 units in the last 10 minutes and 5 at 20 minutes: 25 in 10 min, 2.5/min.
std::vector<test::StrikeRecord> RateStrikes() {
    std::vector<test::StrikeRecord> strikes;
    // 600 units are 20 minutes: these five raise the count but not the rate.
    for (int i = 0; i < 5; ++i) {
        strikes.push_back({static_cast<uint16_t>(Noon - 600), 0, -2517});
    }
    // The times run from Noon - 299 to Noon - 299 + 24 x 12 = Noon - 11, all within the last 300
    // units. 25 strikes in 10 minutes are 2.5, shown rounded up as 3.
    for (int i = 0; i < 25; ++i) {
        strikes.push_back({static_cast<uint16_t>(Noon - 299 + i * 12), 0, -2517});
    }
    // The nearest strike is deliberately an old one: 1000 units east and north are 1414 along the
    // diagonal, or 56 mi, against 100 mi for the rest. It makes the count 5 + 25 + 1 = 31 and
    // leaves the rate alone.
    strikes.push_back({static_cast<uint16_t>(Noon - 700), 1000, -1000});
    return strikes;
}

// Two cases need working out. With a persistence of 2 minutes the window is 60 units, so the
// strike 200 units old drops out and 3 / 2 = 1.5 shows as 2. Offsets of -2000 each are 112.4 mi,
// shown as 180 km, which fits 1.6 km to the mile; "Nearest: 180 km NW" would have 18 characters,
// one too many, so the space before the unit goes.
const StatisticsCase StatisticsCases[] = {
    {"due north at 100 mi",
     {{Noon - 30, 0, -2517}},
     60,
     0,
     {"Strikes: 1", "Rate: 0/min", "Nearest: 100 mi N"}},
    {"due east at 50 mi in km",
     {{Noon - 30, 1259, 0}},
     60,
     1,
     {"Strikes: 1", "Rate: 0/min", "Nearest: 80 km E"}},
    {"on the second of four rings, due south",
     {{Noon - 900, 0, 1259}},
     60,
     0,
     {"Strikes: 1", "Rate: 0/min", "Nearest: 50 mi S"}},
    {"one outside the map is neither counted nor nearest",
     {{Noon - 60, 6000, 0}, {Noon - 60, -1000, -1000}},
     60,
     0,
     {"Strikes: 1", "Rate: 0/min", "Nearest: 56 mi NW"}},
    {"an empty window",
     {{Noon - 1801, 0, -2517}, {Noon + 1, 10, 10}},
     60,
     0,
     {"Strikes: 0", "Rate: 0/min", "Nearest: none"}},
    {"persistence 0 has no rate",
     {{Noon, 0, -2517}, {Noon - 1, 5, 5}},
     0,
     0,
     {"Strikes: 1", "Rate: -", "Nearest: 100 mi N"}},
    {"rate over the last ten minutes, rounded",
     RateStrikes(),
     60,
     0,
     {"Strikes: 31", "Rate: 3/min", "Nearest: 56 mi NE"}},
    {"persistence under ten minutes rates its own minutes",
     {{Noon - 10, 0, -2517}, {Noon - 20, 0, -2517}, {Noon - 30, 0, -2517}, {Noon - 200, 0, 10}},
     2,
     0,
     {"Strikes: 3", "Rate: 2/min", "Nearest: 100 mi N"}},
    {"three digits and two letters drop a space",
     {{Noon - 30, -2000, -2000}},
     60,
     1,
     {"Strikes: 1", "Rate: 0/min", "Nearest: 180km NW"}},
    {"a strike at the site has no bearing",
     {{Noon - 5, 0, 0}},
     60,
     0,
     {"Strikes: 1", "Rate: 0/min", "Nearest: 0 mi"}},
};

TEST(Extras, StatisticsLinesGiveTheCountRateAndNearestStrikeOfHandPlacedStrikes) {
    for (const StatisticsCase& c : StatisticsCases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        // The data folder has no year marker here, so the day file lies directly in it.
        test::WriteFileBytes(dir.File("030701.dat"), test::DailyFileBytes(c.strikes));
        ExportSettings settings = NoonSettings(dir.Path());
        settings.persistenceMinutes = c.persistence;
        settings.units = c.units;
        settings.statistics = 1;
        const test::DecodedGif gif = ExportAndDecode(settings);
        ASSERT_EQ(gif.frames.size(), 1u);
        ExpectStatisticsLines(gif.frames[0].indices, c.lines);
        // The reference agrees with the hand-worked lines, so it can judge the sample below.
        const test::PlainFigures plain = test::StormFiguresPlainly(settings, settings.endTime);
        EXPECT_EQ("Strikes: " + std::to_string(plain.strikes), c.lines[0]);
        EXPECT_EQ(RateLine(plain), c.lines[1]);
    }
}

// Hand-typed: the newest class keeps the strike colour, then orange, red and dark red.
constexpr Rgb FourClassColours[] = {{255, 255, 0}, {255, 150, 0}, {230, 40, 0}, {150, 0, 0}};
constexpr Rgb Background = {0, 0, 0};

// The ages stand on both sides of each class border. With 60 minutes and four classes a class
// spans 1800 / 4 = 450 units: 449 is still the newest class and 450 the next, 1800 is the last age
// shown and 1801 is gone.
struct PlacedStrike {
    int ageUnits;  // at noon
    int16_t offsetX;
    int16_t offsetY;
};
// Each on a pixel of its own (offsets 100 apart are 9 rows apart).
constexpr PlacedStrike Placed[] = {
    {0, 0, -100},    {449, 0, -200},  {450, 0, -300},  {899, 0, -400},  {900, 0, -500},
    {1349, 0, -600}, {1350, 0, -700}, {1800, 0, -800}, {1801, 0, -900}, {2500, 0, -1000},
};

// The site is at pixel (246, 240), and 7680 offset units span 738 columns or 720 rows. Multiplying
// before dividing keeps the precision, and the division cuts towards zero: offset -100 gives
// -9.375, so row 240 - 9 = 231.
CanvasPoint PixelOf(int offsetX, int offsetY) {
    return {static_cast<int16_t>(246 + 738 * offsetX / 7680),
            static_cast<int16_t>(240 + 720 * offsetY / 7680)};
}

// The parameter is taken by value and serves as the buffer: the caller's extra strikes come first
// in the file and the placed ones after them.
void WritePlacedStrikes(const test::TempDir& dir, std::vector<test::StrikeRecord> more = {}) {
    for (const PlacedStrike& strike : Placed) {
        more.push_back(
            {static_cast<uint16_t>(Noon - strike.ageUnits), strike.offsetX, strike.offsetY});
    }
    test::WriteFileBytes(dir.File("030701.dat"), test::DailyFileBytes(more));
}

TEST(Extras, FourAgeClassesColourHandPlacedStrikesByTheirAgeAtTheFrame) {
    test::TempDir dir;
    // Two strikes on one pixel: the newer one's class shows.
    WritePlacedStrikes(dir, {{Noon - 1700, 0, 1000}, {Noon - 100, 0, 1000}});
    ExportSettings settings = NoonSettings(dir.Path());
    settings.ageClasses = 4;
    const test::DecodedGif gif = ExportAndDecode(settings);
    ASSERT_EQ(gif.frames.size(), 1u);
    const auto& frame = gif.frames[0].indices;
    // One colour for each entry of Placed, in the same order; the last two strikes are older than
    // the window and leave the background.
    const Rgb expected[] = {FourClassColours[0], FourClassColours[0], FourClassColours[1],
                            FourClassColours[1], FourClassColours[2], FourClassColours[2],
                            FourClassColours[3], FourClassColours[3], Background,
                            Background};
    for (size_t i = 0; i < std::size(Placed); ++i) {
        const CanvasPoint pixel = PixelOf(Placed[i].offsetX, Placed[i].offsetY);
        EXPECT_EQ(ColourAt(gif, frame, pixel.x, pixel.y), expected[i])
            << "age " << Placed[i].ageUnits;
    }
    // The strikes here are 1700 and 100 units old, so classes 3 and 0 meet on this pixel.
    const CanvasPoint shared = PixelOf(0, 1000);
    EXPECT_EQ(ColourAt(gif, frame, shared.x, shared.y), FourClassColours[0]);
}

// Frames a minute apart from 11:00 to 12:30: every placed strike enters, passes through each
// class and leaves. Full and compact files show the reference's class in every frame.
TEST(Extras, AgeClassesFollowEveryFrameInFullAndCompactFiles) {
    test::TempDir dir;
    WritePlacedStrikes(dir);
    for (const int classes : {2, 4, 6}) {
        for (const int compact : {0, 1}) {
            SCOPED_TRACE(std::to_string(classes) + " classes, compact " + std::to_string(compact));
            ExportSettings settings = NoonSettings(dir.Path());
            settings.startTime = COleDateTime(2001, 3, 7, 11, 0, 0);
            settings.endTime = COleDateTime(2001, 3, 7, 12, 30, 0);
            settings.persistenceMinutes = 45;
            settings.ageClasses = classes;
            settings.compact = compact;
            const test::DecodedGif gif = ExportAndDecode(settings);
            // Compositing gives a whole picture for every frame, so that the same pixel lookup
            // serves full and compact files.
            const std::vector<test::DecodedFrame> shown = test::CompositeFrames(gif);
            ASSERT_EQ(shown.size(), 91u);
            // The colour of each class, from the first frame where a strike of it shows.
            std::vector<Rgb> classColour(static_cast<size_t>(classes), Rgb{-1, -1, -1});
            for (size_t f = 0; f < shown.size(); ++f) {
                // Frame 0 is 11:00, 1800 units before noon, and frame 60 is noon itself.
                const int frameAfterNoon = static_cast<int>(f) * 30 - 1800;  // in units
                for (const PlacedStrike& strike : Placed) {
                    // A negative age means that the strike has not happened yet. The strike that
                    // is 2500 units old at noon is 2500 - 1800 = 700 old in frame 0, well inside
                    // the window of 45 x 30 = 1350.
                    const int age = strike.ageUnits + frameAfterNoon;
                    const CanvasPoint pixel = PixelOf(strike.offsetX, strike.offsetY);
                    const Rgb seen = ColourAt(gif, shown[f].indices, pixel.x, pixel.y);
                    if (age < 0 || age > 45 * 30) {
                        EXPECT_EQ(seen, Background) << "frame " << f << " age " << age;
                        continue;
                    }
                    // This is a reference into the table: the first sighting of a class stores its
                    // colour, -1 marking an empty slot, and later ones must match it. That way the
                    // colours for 2 and 6 classes need not be typed by hand.
                    Rgb& colour =
                        classColour[static_cast<size_t>(test::AgeClassPlainly(age, 45, classes))];
                    if (colour.red < 0) {
                        colour = seen;
                    }
                    EXPECT_EQ(seen, colour) << "frame " << f << " age " << age;
                }
            }
            EXPECT_EQ(classColour[0], FourClassColours[0]);
            // Matching within a class is not enough, as one colour for every class would pass; so
            // each pair must differ as well.
            for (size_t a = 0; a < classColour.size(); ++a) {
                for (size_t b = a + 1; b < classColour.size(); ++b) {
                    EXPECT_NE(classColour[a], classColour[b]) << a << " and " << b;
                }
            }
        }
    }
}

// The sample night: statistics of every frame and the graph's bars against the reference.
class ExtrasOnSample : public ::testing::Test {
protected:
    // The sample is written once for the whole suite, and the tests only read it. The pointer is
    // static because GoogleTest makes a new fixture object for every test.
    static void SetUpTestSuite() {
        dir = new test::TempDir;
        test::WriteSmallSample(*dir);
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    // Returned by value, so a test can change its copy. From 18:00 to 06:00 at 30 minutes a frame
    // makes 25 frames, counting both ends.
    static ExportSettings SampleSettings() {
        ExportSettings settings;
        settings.dataDirectory = dir->File("archive") + "//year";
        settings.mapFile[0] = dir->File("maps/map-100mi.bmp");
        settings.startTime = COleDateTime(2024, 7, 14, 18, 0, 0);
        settings.endTime = COleDateTime(2024, 7, 15, 6, 0, 0);
        settings.rateMinutesPerSecond = 30;
        settings.persistenceMinutes = 30;
        settings.ageClasses = 4;
        settings.statistics = 1;
        settings.activityGraph = 1;
        return settings;
    }
    static test::TempDir* dir;
};
test::TempDir* ExtrasOnSample::dir = nullptr;

TEST_F(ExtrasOnSample, StatisticsOfEveryFrameMatchTheReference) {
    for (const int units : {0, 1}) {
        ExportSettings settings = SampleSettings();
        settings.units = units;
        const test::DecodedGif gif = ExportAndDecode(settings);
        ASSERT_EQ(gif.frames.size(), 25u);
        for (size_t f = 0; f < gif.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            const COleDateTime time =
                settings.startTime + COleDateTimeSpan(0, 0, 30 * static_cast<int>(f), 0);
            const test::PlainFigures plain = test::StormFiguresPlainly(settings, time);
            std::string nearest = "Nearest: none";
            if (plain.nearestDistance) {
                nearest = "Nearest: " + std::to_string(*plain.nearestDistance) +
                          (units == 1 ? " km" : " mi");
                if (!plain.nearestBearing.empty()) {
                    nearest += " " + plain.nearestBearing;
                }
                // The same limit of 17 characters as in the hand-worked cases: the erased
                // character is the space before the unit, so "180 km NW" becomes "180km NW".
                if (nearest.size() > 17) {
                    nearest.erase(nearest.find(units == 1 ? " km" : " mi"), 1);
                }
            }
            ExpectStatisticsLines(
                gif.frames[f].indices,
                {"Strikes: " + std::to_string(plain.strikes), RateLine(plain), nearest});
        }
    }
}

TEST_F(ExtrasOnSample, GraphBarsFollowTheReferenceCountsAndTheCursorTheFrameTime) {
    const ExportSettings settings = SampleSettings();
    const std::array<uint32_t, 140> counts = test::ActivityPlainly(settings);
    const uint32_t busiest = *std::max_element(counts.begin(), counts.end());
    // The bar heights below are divided by this count, so a sample without strikes has to stop the
    // test here.
    ASSERT_GT(busiest, 0u);
    const test::DecodedGif gif = ExportAndDecode(settings);
    ASSERT_EQ(gif.frames.size(), 25u);
    // The period has 12 x 1800 + 1 = 21601 units and a frame step has 900. Frame 12 puts the
    // cursor at 10800 x 140 / 21601, cut to column 69, and frame 24 at column 139, the last one.
    for (size_t f = 0; f < gif.frames.size(); ++f) {
        // 12 hours in 25 frames; a column is 1/140 of the period (and its end unit).
        const int cursor = std::min(139, static_cast<int>(f) * 30 * 30 * 140 / (12 * 1800 + 1));
        for (int column = 0; column < 140; ++column) {
            const int x = PanelLeft + column;
            int bar = 0;
            int white = 0;
            for (int y = GraphBottom; y >= GraphBarsTop; --y) {
                const uint8_t index =
                    gif.frames[f].indices[static_cast<size_t>(y * CanvasWidth + x)];
                bar += index == BarIndex ? 1 : 0;
                white += index == TextIndex ? 1 : 0;
            }
            // The cursor is white over all 46 rows and hides the bar of its column, so that
            // column's count cannot be checked in this frame.
            if (column == cursor) {
                EXPECT_EQ(white, GraphBottom + 1 - GraphBarsTop) << "frame " << f;
                continue;
            }
            const int rows = GraphBottom + 1 - GraphBarsTop;
            // Rounded up, so that a column with even one strike gets a row: with 100 in the
            // busiest column, a count of 1 gives (46 + 99) / 100 = 1 row and a count of 50 gives
            // 23.
            const auto expected = static_cast<int>((counts[column] * rows + busiest - 1) / busiest);
            ASSERT_EQ(bar, expected) << "frame " << f << " column " << column;
            EXPECT_EQ(white, 0);
        }
    }
}

// The sample map uses all 13 of its entries: merging its closest colours makes room, and the
// file still has 16 distinct colours with the three older classes' among them.
TEST_F(ExtrasOnSample, AgeColoursFindRoomOnAMapThatUsesEveryEntry) {
    const test::DecodedGif gif = ExportAndDecode(SampleSettings());
    // 16 entries of three bytes each; the loop below reads all of them.
    ASSERT_EQ(gif.palette.size(), 48u);
    std::vector<Rgb> colours;
    for (size_t i = 0; i < 16; ++i) {
        colours.push_back({gif.palette[i * 3], gif.palette[i * 3 + 1], gif.palette[i * 3 + 2]});
    }
    for (const Rgb& older : {FourClassColours[1], FourClassColours[2], FourClassColours[3]}) {
        EXPECT_EQ(std::count(colours.begin(), colours.end(), older), 1);
    }
    // Each older class shows on strikes in some frame.
    std::array<bool, 4> seen{};
    for (const test::DecodedFrame& frame : gif.frames) {
        for (int y = 0; y < CanvasHeight; ++y) {
            // Columns 0 to 492 are the map, 246 on either side of the site. Stopping there keeps
            // colours in the panel from counting as strikes.
            for (int x = 0; x <= 492; ++x) {
                const Rgb c = ColourAt(gif, frame.indices, x, y);
                for (size_t k = 1; k < 4; ++k) {
                    seen[k] = seen[k] || c == FourClassColours[k];
                }
            }
        }
    }
    EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
}

}  // namespace
}  // namespace glint
