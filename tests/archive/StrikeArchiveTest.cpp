// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/StrikeArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "archive/DailyFilePath.h"
#include "tests/archive/ArchiveTestFiles.h"
#include "tests/support/PlainStrikeScan.h"
#include "tests/support/TempDir.h"
#include "tools/strikegen/StrikeGenerator.h"

namespace glint {
namespace {

// Checks the strike archive against a plain scan of the same daily files, which serves as the
// reference. Files are written to a temporary folder, the archive is asked for the pixels of a
// time window, and both sides are turned into row-order indices, y * CanvasWidth + x, for
// comparison. One archive object lives through many queries in most tests, so what it remembers
// between calls is tested too: moved windows, and files that appear, grow, change or vanish.
std::vector<uint32_t> RowOrderMarks(const FrameCanvas& canvas) {
    std::vector<uint32_t> marks;
    for (const auto& [x, y] : test::MarkedPixels(canvas)) {
        marks.push_back(static_cast<uint32_t>(y * CanvasWidth + x));
    }
    std::sort(marks.begin(), marks.end());
    return marks;
}

// Keeps the order and the repeats of the collected pixels. The moving-window test needs the
// repeats, since two strikes can fall on one pixel.
std::vector<uint32_t> RowOrder(const std::vector<CanvasPoint>& pixels) {
    std::vector<uint32_t> indices;
    for (const CanvasPoint pixel : pixels) {
        indices.push_back(static_cast<uint32_t>(pixel.y * CanvasWidth + pixel.x));
    }
    return indices;
}

// Sorts first because std::unique drops only equal neighbours. The argument is a copy, so the
// caller's list stays as it was.
std::vector<uint32_t> Distinct(std::vector<uint32_t> pixels) {
    std::sort(pixels.begin(), pixels.end());
    pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
    return pixels;
}

// The generator's strikes for `options`, each day written by the test writer under
// `directory`, so that the files do not come from the generator's own encoder.
void WriteGeneratedDays(const SampleArchiveOptions& options, const std::string& directory) {
    const StrikeGenerator generator(options);
    for (int day = 0; day < generator.DayCount(); ++day) {
        std::vector<test::StrikeRecord> records;
        // The generator and the test writer have separate StrikeRecord types, so the fields are
        // carried over one by one.
        for (const StrikeRecord& slot : generator.DaySlots(day)) {
            records.push_back({slot.timeOfDay, slot.offsetX, slot.offsetY});
        }
        test::WriteDailyFile(directory, generator.DayDate(day), records);
    }
}

class StrikeArchiveTest : public ::testing::Test {
protected:
    // Asks the archive for the same window in two ways, as a plotted canvas and as a pixel list,
    // and holds both against the plain scan. An ASSERT that fails leaves only this helper, and the
    // window is then not counted in compared.
    void ExpectSameAsPlainScan(StrikeArchive& archive, const COleDateTime& frameTime,
                               int persistenceMinutes, int zoom) {
        ExportSettings settings;
        settings.dataDirectory = directory;
        settings.persistenceMinutes = persistenceMinutes;
        settings.zoom = zoom;
        FrameCanvas plain;
        test::PlotStrikesPlainly(settings, frameTime, plain);
        FrameCanvas loaded;
        test::PlotArchiveStrikes(archive, frameTime, persistenceMinutes, zoom, loaded);
        // Names the window in the failure text, because the callers run many windows through here
        // in a loop.
        const std::string where = frameTime.Format("%Y-%m-%d %H:%M:%S") + " persistence " +
                                  std::to_string(persistenceMinutes) + " zoom " +
                                  std::to_string(zoom);
        ASSERT_TRUE(std::equal(plain.Data(), plain.Data() + CanvasPixels, loaded.Data())) << where;
        archive.CollectStrikePixels(frameTime, persistenceMinutes, zoom, collected);
        // The collected list may name a pixel once per strike, while a canvas mark is there or
        // not. The list is therefore sorted and stripped of repeats before it is compared.
        ASSERT_EQ(Distinct(RowOrder(collected)), RowOrderMarks(plain)) << where;
        ++compared;
        if (!RowOrderMarks(plain).empty()) {
            ++withStrikes;
        }
    }

    test::TempDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    std::string directory = dir.Path() + YearFolderMarker;
    std::vector<CanvasPoint> collected;
    int compared = 0;
    int withStrikes = 0;
};

TEST_F(StrikeArchiveTest, GivesTheMarksOfThePlainScanForRandomWindows) {
    SampleArchiveOptions options;
    options.days = 4;
    options.startDate = COleDateTime(2000, 12, 30, 0, 0, 0);  // crosses a year
    options.strikesPerDay = 3000;
    options.seed = 11;
    WriteGeneratedDays(options, directory);

    // A fixed seed gives the same engine output on each run, so a failing window can be found
    // again.
    std::mt19937 random(3);
    // From a day before the archive to a day after it.
    std::uniform_real_distribution<double> frames(options.startDate.GetOleDate() - 1,
                                                  options.startDate.GetOleDate() + 5);
    // The values lie around the steps in the rules: 0, just under, exactly and just over one day
    // (1440), and five days, which is longer than the four-day archive.
    const int persistences[] = {0, 1, 30, 59, 600, 1439, 1440, 1441, 2 * 1440 + 7, 5 * 1440};
    StrikeArchive archive(directory);
    for (int i = 0; i < 300; ++i) {
        const COleDateTime frameTime = COleDateTime::FromOleDate(frames(random));
        const int persistence = persistences[random() % std::size(persistences)];
        const int zoom = static_cast<int>(random() % 4);  // 3: no transform
        ExpectSameAsPlainScan(archive, frameTime, persistence, zoom);
    }
    // Two blank canvases would compare equal and prove nothing, so more than half of the windows
    // must hold strikes. About a quarter use zoom 3 and come out empty, which leaves room for that
    // share.
    EXPECT_GT(withStrikes, compared / 2);
}

TEST_F(StrikeArchiveTest, GivesTheMarksOfThePlainScanThroughAnExportAcrossMidnight) {
    SampleArchiveOptions options;
    options.days = 2;
    options.strikesPerDay = 5000;
    WriteGeneratedDays(options, directory);
    StrikeArchive archive(directory);
    const COleDateTime start = options.startDate + COleDateTimeSpan(0, 22, 0, 0);
    // Runs from 22:00 to 02:00 in steps of 3 minutes, 81 frames. With 30 minutes of persistence,
    // successive windows overlap by 27 minutes, as in a real export.
    for (int minute = 0; minute <= 240; minute += 3) {
        ExpectSameAsPlainScan(archive, start + COleDateTimeSpan(0, 0, minute, 0), 30, 0);
    }
}

// A moving window, kept as the multiset of its strikes' pixels, against the window collected
// afresh; steps forward, backward, across midnight, past whole days, and a file changed.
TEST_F(StrikeArchiveTest, MovesTheWindowByTheStrikesThatEnterAndLeaveIt) {
    SampleArchiveOptions options;
    options.days = 3;
    options.strikesPerDay = 4000;
    options.seed = 5;
    WriteGeneratedDays(options, directory);
    const COleDateTime start = options.startDate + COleDateTimeSpan(0, 20, 0, 0);
    // Minute 300 is 01:00 of the second day, 3000 is 22:00 of the third and -600 is 10:00 of the
    // first. The move is not known for the first window, nor when persistence or zoom differs from
    // the step before.
    const struct {
        int minute;  // after 20:00 of the first day
        int persistence;
        int zoom;
        bool known;  // whether the move can tell the change
    } steps[] = {
        {0, 30, 0, false},    {1, 30, 0, true},       {2, 30, 0, true},      {300, 30, 0, true},
        {299, 30, 0, true},   {3000, 30, 0, true},    {3001, 45, 0, false},  {3100, 45, 0, true},
        {3100, 45, 1, false}, {3101, 2000, 1, false}, {3200, 2000, 1, true}, {-600, 2000, 1, true},
    };
    StrikeArchive archive(directory);
    std::vector<CanvasPoint> entering;
    std::vector<CanvasPoint> leaving;
    std::multiset<uint32_t> window;
    for (const auto& step : steps) {
        const COleDateTime frameTime = start + COleDateTimeSpan(0, 0, step.minute, 0);
        SCOPED_TRACE(frameTime.Format("%Y-%m-%d %H:%M"));
        EXPECT_EQ(archive.MoveWindow(frameTime, step.persistence, step.zoom, entering, leaving),
                  step.known);
        // For an unknown change the entering pixels are the whole new window, so the old contents
        // are dropped here and nothing may be listed as leaving.
        if (!step.known) {
            window.clear();
            EXPECT_TRUE(leaving.empty());
        }
        for (const uint32_t pixel : RowOrder(leaving)) {
            // Checked before the erase, since erasing the end iterator is undefined.
            ASSERT_NE(window.find(pixel), window.end());
            // Erases through an iterator to take out a single copy. Erasing by value would remove
            // all strikes that share the pixel.
            window.erase(window.find(pixel));
        }
        for (const uint32_t pixel : RowOrder(entering)) {
            window.insert(pixel);
        }
        // A new archive for each step has no earlier window, so the expected pixels cannot depend
        // on the moves under test.
        StrikeArchive fresh(directory);
        fresh.CollectStrikePixels(frameTime, step.persistence, step.zoom, collected);
        const std::vector<uint32_t> expected = RowOrder(collected);
        EXPECT_EQ(std::multiset<uint32_t>(expected.begin(), expected.end()), window);
    }
    // A daily file of the window read again: the change is not known, the whole window enters.
    const COleDateTime frameTime = start + COleDateTimeSpan(0, 0, -600, 0);
    test::WriteDailyFile(directory, options.startDate, {{100, 0, 0}});
    // The time is set 5 seconds ahead so that it differs from the earlier one even where file
    // times are coarse.
    std::filesystem::last_write_time(
        DailyFilePath(directory, options.startDate),
        std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
    // Frame time, persistence and zoom equal those of the last step, so only the rewritten file
    // can make the change unknown. Its single strike, unit 100 or 00:03:20, lies inside the 2000
    // minutes before 10:00.
    EXPECT_FALSE(archive.MoveWindow(frameTime, 2000, 1, entering, leaving));
    archive.CollectStrikePixels(frameTime, 2000, 1, collected);
    EXPECT_EQ(RowOrder(entering), RowOrder(collected));
    EXPECT_TRUE(leaving.empty());
}

TEST_F(StrikeArchiveTest, ReadsAFileAgainWhenItChanges) {
    const COleDateTime day(2001, 3, 7, 0, 0, 0);
    const COleDateTime frameTime(2001, 3, 7, 12, 0, 0);
    // Unit 21000 is 11:40, inside the hour that ends at 12:00 (units 19800 to 21600). Offset 0, 0
    // falls on the map centre, column 246, row 240.
    std::vector<test::StrikeRecord> slots = {{21000, 0, 0}};
    StrikeArchive archive(directory);
    std::vector<CanvasPoint> pixels;
    const uint32_t centre = 240 * CanvasWidth + 246;
    const uint32_t right = 240 * CanvasWidth + 247;

    // The archive object was made before the file exists and is kept to the end, so each later
    // result shows that it looked at the disk again.
    archive.CollectStrikePixels(frameTime, 60, 0, pixels);
    EXPECT_EQ(RowOrder(pixels), std::vector<uint32_t>{}) << "no file yet";

    const std::string path = test::WriteDailyFile(directory, day, slots);
    archive.CollectStrikePixels(frameTime, 60, 0, pixels);
    EXPECT_EQ(RowOrder(pixels), std::vector<uint32_t>{centre}) << "the file appeared";

    // The detector appends a block between two frames.
    slots.resize(170);  // the first block, filled up with empty slots
    // An offset of 11 moves the mark one column to the right at zoom 0, which tells the new strike
    // from the first one.
    slots.push_back({21500, 11, 0});
    test::WriteDailyFile(directory, day, slots);
    archive.CollectStrikePixels(frameTime, 60, 0, pixels);
    EXPECT_EQ(Distinct(RowOrder(pixels)), (std::vector<uint32_t>{centre, right}))
        << "the file grew";

    // Same size, new contents: the modification time tells.
    const auto modified = std::filesystem::last_write_time(path);
    // Only the last slot changes and the slot count stays at 171, so the size gives no hint. The
    // strike moves from one column right of the centre to one row below it.
    slots.back() = {21500, 0, 11};
    test::WriteDailyFile(directory, day, slots);
    // Set explicitly, because two writes in quick succession could otherwise carry the same time.
    std::filesystem::last_write_time(path, modified + std::chrono::seconds(2));
    archive.CollectStrikePixels(frameTime, 60, 0, pixels);
    EXPECT_EQ(Distinct(RowOrder(pixels)), (std::vector<uint32_t>{centre, 241 * CanvasWidth + 246}))
        << "the file was rewritten";

    std::filesystem::remove(path);
    archive.CollectStrikePixels(frameTime, 60, 0, pixels);
    EXPECT_EQ(RowOrder(pixels), std::vector<uint32_t>{}) << "the file is gone";
}

TEST_F(StrikeArchiveTest, CollectsRowOrderIndicesAndNothingForAZoomWithoutTransform) {
    test::WriteDailyFile(directory, COleDateTime(2001, 3, 7, 0, 0, 0), {{21600, 100, -100}});
    StrikeArchive archive(directory);
    // Filled beforehand to show that a call replaces what the list held and does not append to it.
    std::vector<CanvasPoint> pixels = {{1, 1}, {2, 2}};
    archive.CollectStrikePixels(COleDateTime(2001, 3, 7, 12, 0, 0), 0, 0, pixels);
    EXPECT_EQ(RowOrder(pixels), std::vector<uint32_t>{231 * CanvasWidth + 255});
    // The list still holds the pixel of the call before, so an empty result also shows that it is
    // cleared when the zoom has no transform.
    archive.CollectStrikePixels(COleDateTime(2001, 3, 7, 12, 0, 0), 0, 3, pixels);
    EXPECT_EQ(RowOrder(pixels), std::vector<uint32_t>{});
}

// The folder text as a user types it, on every platform: any name (UTF-8 inside the program),
// and the year marker with either slash.
TEST(StrikeArchive, FindsTheDailyFilesUnderAnyFolderNameAndEitherYearMarker) {
    test::TempDir dir;
    const COleDateTime day(2024, 7, 14, 0, 0, 0);
    const COleDateTime frameTime(2024, 7, 14, 12, 30, 0);
    // An hour has 1800 units of 2 seconds, so noon is 21600. It lies in the window from 11:30 to
    // 12:30.
    const uint16_t noon = 12 * 1800;  // in 2-second units
    const struct {
        const char* name;
        std::string written;  // where the file is put
        std::string typed;    // what the user typed
    } cases[] = {
        {"flat, accented name", dir.File("plat \u00e9"), dir.File("plat \u00e9")},
        {"per year, slashes", dir.File("ann\u00e9es") + "//year",
         dir.File("ann\u00e9es") + "//year"},
        {"per year, backslashes", dir.File("\u6587\u4ef6") + "//year",
         dir.File("\u6587\u4ef6") + "\\\\year"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteDailyFile(c.written, day, {{noon, 0, 0}});
        // In the last case the file is written under the marker with slashes and looked for with
        // backslashes, so both spellings must lead to the same year folder.
        StrikeArchive archive(c.typed);
        std::vector<CanvasPoint> pixels;
        archive.CollectStrikePixels(frameTime, 60, 0, pixels);
        EXPECT_EQ(pixels.size(), 1U);
    }
}

}  // namespace
}  // namespace glint
