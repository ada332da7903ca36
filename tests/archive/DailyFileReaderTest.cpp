// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/DailyFileReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive/DailyFilePath.h"
#include "archive/StrikeArchive.h"
#include "tests/archive/ArchiveTestFiles.h"
#include "tests/support/PlainStrikeScan.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

using Pixels = std::set<std::pair<int, int>>;

const COleDateTime Day(2001, 3, 7, 0, 0, 0);

// Every test writes daily files into the fixture's own directory and compares the pixels of a
// frame with those expected. Record times count units of two seconds from midnight, so 21600 is
// 12:00:00 and one minute of persistence spans 30 units.
class DailyFileReaderTest : public ::testing::Test {
protected:
    // The strikes of one frame as the archive collects them, checked against the plain scan
    // that reads the files the obvious way.
    Pixels Plot(const COleDateTime& frameTime, int persistenceMinutes, int zoom = 0,
                const std::string& directorySuffix = "") {
        ExportSettings settings;
        settings.dataDirectory = dir.Path() + directorySuffix;
        settings.persistenceMinutes = persistenceMinutes;
        settings.zoom = zoom;
        FrameCanvas canvas;
        test::PlotStrikesPlainly(settings, frameTime, canvas);
        // A new archive for each call: files that a test rewrites or removes between two calls are
        // not hidden by anything an earlier archive object held.
        StrikeArchive archive(settings.dataDirectory);
        std::vector<CanvasPoint> collected;
        archive.CollectStrikePixels(frameTime, persistenceMinutes, zoom, collected);
        // A set makes the order of the collected points and any repeats irrelevant to the
        // comparison.
        Pixels pixels;
        for (const CanvasPoint pixel : collected) {
            pixels.emplace(pixel.x, pixel.y);
        }
        // The canvas can only report pixels inside it, so a collected point off the canvas fails
        // here too.
        EXPECT_EQ(pixels, test::MarkedPixels(canvas)) << "the archive and the plain scan differ";
        return pixels;
    }

    std::string DayPath() const { return DailyFilePath(dir.Path(), Day); }

    // GoogleTest builds a new fixture for each test, so no test sees the files of another.
    test::TempDir dir;
};

// A strike of record i at a pixel of its own at zoom 0: x = 246 + i % 40, y = 240 + i / 40
// (the offsets 11 apart map to neighbouring pixels).
test::StrikeRecord NumberedStrike(int i, uint16_t timeOfDay) {
    return {timeOfDay, static_cast<int16_t>(i % 40 * 11), static_cast<int16_t>(i / 40 * 11)};
}

std::pair<int, int> NumberedPixel(int i) {
    // One step of 11 moves 738 * 11 / 7680 = 1.06 pixels, more than one, so no two columns share a
    // pixel. Integer division drops the rest: column 17 lands 17 pixels from the centre, column 18
    // lands 19.
    const int x = 246 + 738 * (i % 40 * 11) / 7680;
    const int y = 240 + 720 * (i / 40 * 11) / 7680;
    return {x, y};
}

// Both ends are included; a last below the first gives an empty set.
Pixels NumberedPixels(int first, int last) {
    Pixels pixels;
    for (int i = first; i <= last; ++i) {
        pixels.insert(NumberedPixel(i));
    }
    return pixels;
}

TEST_F(DailyFileReaderTest, ReadsLittleEndianFieldsAfterTheHeader) {
    std::string bytes(1024, '\x55');      // header: never interpreted
    bytes += std::string("\x60\x54", 2);  // timeOfDay 21600 (12:00:00)
    // The length is given because the text holds a zero byte, which would otherwise end it after
    // one character.
    bytes += std::string("\x64\x00", 2);  // offsetX 100
    bytes += std::string("\x9c\xff", 2);  // offsetY -100
    test::WriteFileBytes(DayPath(), bytes);
    // 12:00:01 still falls in unit 21600. The offsets give x = 246 + 738 * 100 / 7680 = 255 and y
    // = 240 - 720 * 100 / 7680 = 231, both quotients cut to 9.
    EXPECT_EQ(Plot(COleDateTime(2001, 3, 7, 12, 0, 1), 0), (Pixels{{255, 231}}));
}

TEST_F(DailyFileReaderTest, MissingEmptyAndHeaderOnlyFilesContributeNothing) {
    // No file has been written yet, which is the missing case.
    EXPECT_EQ(Plot(COleDateTime(2001, 3, 7, 12, 0, 0), 1440), Pixels{});
    // The record at 00:03:20 lies within the 24 hours before noon, so it would show if a shortened
    // file still gave it.
    const std::string full = test::DailyFileBytes({NumberedStrike(0, 100)});
    for (const std::size_t length : {std::size_t{0}, std::size_t{1023}, std::size_t{1024}}) {
        std::string bytes = full.substr(0, length);
        test::WriteFileBytes(DayPath(), bytes);
        EXPECT_EQ(Plot(COleDateTime(2001, 3, 7, 12, 0, 0), 1440), Pixels{}) << length << " bytes";
    }
}

TEST_F(DailyFileReaderTest, FileCutShortContributesTheWholeRecordsBeforeTheEnd) {
    std::vector<test::StrikeRecord> slots;
    // A block holds 170 records of 6 bytes and a trailer of 4, 1024 bytes in all, so 200 records
    // reach into a second block.
    for (int i = 0; i < 200; ++i) {
        slots.push_back(NumberedStrike(i, 100));
    }
    const std::string full = test::DailyFileBytes(slots);
    struct CutCase {
        std::size_t length;
        int lastPlotted;  // -1: none
    };
    const CutCase cases[] = {
        {1024 + 6 * 3 + 2, 2},  // record 3 holds its time but no position: dropped
        {1024 + 6 * 3 + 5, 2},  // record 3 lacks one byte of offsetY
        {1024 + 6 * 3 + 1, 2},  // record 3 cut inside timeOfDay
        {1024 + 6 * 4, 3},      // exactly after record 3
        {1024 + 1020, 169},     // block 0 without its trailer
        {1024 + 1022, 169},     // block 0 inside its trailer
        {1024 + 1024, 169},     // exactly after block 0
        {2048 + 6 * 10, 179},   // ten records of block 1
        {full.size(), 199},     // whole file
    };
    for (const CutCase& c : cases) {
        test::WriteFileBytes(DayPath(), full.substr(0, c.length));
        // 1380 minutes before 23:00 is midnight, so the window covers the records at 00:03:20
        // without reaching into the day before.
        EXPECT_EQ(Plot(COleDateTime(2001, 3, 7, 23, 0, 0), 1380), NumberedPixels(0, c.lastPlotted))
            << c.length << " bytes";
    }
}

TEST_F(DailyFileReaderTest, MarksTheStrikesWithinTheBoundsInAnyRecordOrder) {
    test::WriteDailyFile(
        dir.Path(), Day,
        {NumberedStrike(0, 21601), NumberedStrike(1, 21600), NumberedStrike(2, 21599),
         NumberedStrike(3, 21570), NumberedStrike(4, 21569)});
    EXPECT_EQ(Plot(COleDateTime(2001, 3, 7, 12, 0, 1), 0), NumberedPixels(1, 1));
    // One minute back from unit 21600 is 21570. Both ends count, so records 1 to 3 are in, while
    // 21569 and 21601 fall just outside.
    EXPECT_EQ(Plot(COleDateTime(2001, 3, 7, 12, 0, 0), 1), NumberedPixels(1, 3));
}

TEST_F(DailyFileReaderTest, SkipsEmptySlotsButNotStrikesAtMidnightOrAtTheCentre) {
    // Only the first record has all three fields zero and counts as empty; the second is a strike
    // at midnight, the third one at the centre.
    test::WriteDailyFile(
        dir.Path(), Day,
        {test::StrikeRecord{0, 0, 0}, test::StrikeRecord{0, 0, 11}, test::StrikeRecord{1, 0, 0}});
    EXPECT_EQ(Plot(COleDateTime(2001, 3, 7, 0, 0, 0), 0), (Pixels{{246, 241}}));
    EXPECT_EQ(Plot(COleDateTime(2001, 3, 7, 0, 0, 2), 0), (Pixels{{246, 240}}));
}

TEST_F(DailyFileReaderTest, PaintsHitPixelsInTheStrikeColourOverAnyValue) {
    // An offset of 5 is less than a pixel (738 * 5 / 7680 is 0), so the first two records share
    // one pixel and the next two share its neighbour.
    test::WriteDailyFile(dir.Path(), Day,
                         {test::StrikeRecord{100, 0, 0}, test::StrikeRecord{100, 5, 5},
                          test::StrikeRecord{100, 11, 0}, test::StrikeRecord{100, 11, 5},
                          test::StrikeRecord{100, 0, 11}});
    ExportSettings settings;
    settings.dataDirectory = dir.Path();
    settings.persistenceMinutes = 0;
    FrameCanvas canvas;
    canvas.At(247, 240) = 15;
    canvas.At(246, 241) = 9;
    canvas.At(245, 240) = 9;
    // Only the plain scan runs here, since the canvas must hold other colours before the strikes
    // are painted.
    test::PlotStrikesPlainly(settings, COleDateTime(2001, 3, 7, 0, 3, 20), canvas);
    EXPECT_EQ(canvas.At(246, 240), 14);  // hit twice
    EXPECT_EQ(canvas.At(247, 240), 14);  // hit twice, over the clock colour
    EXPECT_EQ(canvas.At(246, 241), 14);  // hit once, over a map colour
    EXPECT_EQ(canvas.At(245, 240), 9);   // not hit
}

TEST_F(DailyFileReaderTest, ReadsThePreviousYearsFolderAcrossNewYear) {
    const std::string yearly = YearFolderMarker;
    // The window runs from 23:40:00, unit 42600, to 00:10:00, unit 300. Records 0 and 5 lie one
    // unit outside it at either end.
    test::WriteDailyFile(
        dir.Path() + yearly, COleDateTime(2000, 12, 31, 0, 0, 0),
        {NumberedStrike(0, 42599), NumberedStrike(1, 42600), NumberedStrike(2, 43199)});
    test::WriteDailyFile(dir.Path() + yearly, COleDateTime(2001, 1, 1, 0, 0, 0),
                         {NumberedStrike(3, 0), NumberedStrike(4, 300), NumberedStrike(5, 301)});
    // The files were placed through DailyFilePath, so the year folders are checked by their
    // literal names; a wrong folder shared by writer and reader would otherwise go unnoticed.
    ASSERT_TRUE(std::filesystem::exists(dir.Path() + "/2000/123100.dat"));
    ASSERT_TRUE(std::filesystem::exists(dir.Path() + "/2001/010101.dat"));
    EXPECT_EQ(Plot(COleDateTime(2001, 1, 1, 0, 10, 0), 30, 0, yearly), NumberedPixels(1, 4));
}

TEST_F(DailyFileReaderTest, StillReadsOneDayWhenTheOtherIsMissing) {
    // Unit 43000 is 23:53:20, within the half hour before 00:10:00.
    test::WriteDailyFile(dir.Path(), COleDateTime(2001, 3, 6, 0, 0, 0), {NumberedStrike(0, 43000)});
    EXPECT_EQ(Plot(COleDateTime(2001, 3, 7, 0, 10, 0), 30), NumberedPixels(0, 0));
    std::filesystem::remove(DailyFilePath(dir.Path(), COleDateTime(2001, 3, 6, 0, 0, 0)));
    test::WriteDailyFile(dir.Path(), Day, {NumberedStrike(1, 100)});
    EXPECT_EQ(Plot(COleDateTime(2001, 3, 7, 0, 10, 0), 30), NumberedPixels(1, 1));
}

TEST_F(DailyFileReaderTest, PersistenceOfThreeDaysReadsEveryDay) {
    // Day d writes records 2d and 2d + 1, so 3 March holds 6 and 7, both before the window, and 4
    // March holds 8, one unit too early, and 9, the first inside.
    for (int day = 3; day <= 7; ++day) {
        // 11:59:58 and 12:00:00 of every day
        test::WriteDailyFile(dir.Path(), COleDateTime(2001, 3, day, 0, 0, 0),
                             {NumberedStrike(2 * day, 21599), NumberedStrike(2 * day + 1, 21600)});
    }
    // 4 March from 12:00:00 (record 9), 5 and 6 March whole, 7 March up to 12:00:00
    const Pixels expected = NumberedPixels(9, 15);
    EXPECT_EQ(Plot(COleDateTime(2001, 3, 7, 12, 0, 0), 3 * 1440), expected);
}

TEST_F(DailyFileReaderTest, FallsBackToTheUpperCaseExtension) {
    const std::string upper = UpperCaseDailyFilePath(DayPath());
    if (upper.empty()) {
        GTEST_SKIP() << "file names ignore case here";
    }
    test::WriteFileBytes(upper, test::DailyFileBytes({NumberedStrike(0, 100)}));
    EXPECT_EQ(Plot(COleDateTime(2001, 3, 7, 0, 3, 20), 0), NumberedPixels(0, 0));
    // The lower-case name wins when both exist.
    test::WriteDailyFile(dir.Path(), Day, {NumberedStrike(1, 100)});
    // Record 1 alone shows that the upper-case file, still there with record 0, is not read as
    // well.
    EXPECT_EQ(Plot(COleDateTime(2001, 3, 7, 0, 3, 20), 0), NumberedPixels(1, 1));
}

TEST_F(DailyFileReaderTest, PlotsNothingForAZoomWithoutTransform) {
    test::WriteDailyFile(dir.Path(), Day, {NumberedStrike(0, 100)});
    // Zoom 0 shows that the strike is in the window, so the empty results below come from the zoom
    // alone.
    EXPECT_EQ(Plot(COleDateTime(2001, 3, 7, 0, 3, 20), 0, 0), NumberedPixels(0, 0));
    for (const int zoom : {-1, 3}) {
        EXPECT_EQ(Plot(COleDateTime(2001, 3, 7, 0, 3, 20), 0, zoom), Pixels{}) << "zoom " << zoom;
    }
}

}  // namespace
}  // namespace glint
