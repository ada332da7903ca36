// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/strikegen/StrikeGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "tests/support/TempDir.h"

namespace glint {
namespace {

// Checks the sample archive at three levels: the slots of a day, the bytes they encode to and the
// files on disk. The tests that build on SmallOptions share two days of 4000 strikes and a fixed
// seed, and change only the options they are about. Days are counted from 0, and what DaySlots
// returns can go straight into EncodeDailyFile.
SampleArchiveOptions SmallOptions() {
    SampleArchiveOptions options;
    options.days = 2;
    options.strikesPerDay = 4000;
    options.seed = 5;
    return options;
}

TEST(StrikeGenerator, GivesTheSameArchiveForTheSameSeed) {
    SampleArchiveOptions options = SmallOptions();
    const StrikeGenerator first(options);
    const StrikeGenerator second(options);
    EXPECT_EQ(EncodeDailyFile(first.DaySlots(1)), EncodeDailyFile(second.DaySlots(1)));
    options.seed = 6;
    const StrikeGenerator other(options);
    // Were `first` to follow the later change of options.seed, both sides would be equal and this
    // would fail.
    EXPECT_NE(EncodeDailyFile(first.DaySlots(1)), EncodeDailyFile(other.DaySlots(1)));
}

TEST(StrikeGenerator, FillsADayWithStrikesMostlyInTimeOrder) {
    const StrikeGenerator generator(SmallOptions());
    const std::vector<StrikeRecord> slots = generator.DaySlots(0);
    std::size_t empty = 0;
    std::size_t backwards = 0;
    uint16_t previous = 0;
    std::array<int, 24> perHour{};
    for (const StrikeRecord& slot : slots) {
        // Skipped before the checks below, so that an empty slot touches neither `previous` nor
        // the hour counts.
        if (IsEmptySlot(slot)) {
            ++empty;
            continue;
        }
        ASSERT_LE(slot.timeOfDay, 43199);
        // Compares with the strike just before, not with the latest so far: times 10, 50, 20, 30
        // count one step back.
        backwards += slot.timeOfDay < previous;
        previous = slot.timeOfDay;
        // A unit is 2 seconds, so 1800 make an hour. The limit asserted above keeps the index in
        // range: 43199 / 1800 is 23.
        ++perHour[slot.timeOfDay / 1800];
    }
    EXPECT_EQ(slots.size() - empty, 4000u);
    EXPECT_GT(empty, 0u);
    // Some disorder is required, but in less than a tenth of the 4000 strikes.
    EXPECT_GT(backwards, 0u);
    EXPECT_LT(backwards, 400u);
    // Storms come and go: the busiest hour far outdoes the quietest.
    const auto [quietest, busiest] = std::minmax_element(perHour.begin(), perHour.end());
    // The 10 matters when the quietest hour has no strikes: the busiest then needs at least 11,
    // not just one.
    EXPECT_GT(*busiest, 3 * *quietest + 10);
}

TEST(StrikeGenerator, WritesWholeBlocksWithTheLastOneFilledUp) {
    // One more than the 170 records of a block, so the second block holds a single strike and
    // filling.
    std::vector<StrikeRecord> slots(171, StrikeRecord{7, 1, 2});
    const std::vector<uint8_t> bytes = EncodeDailyFile(slots);
    ASSERT_EQ(bytes.size(), 1024u + 2 * 1024u);
    // Block 1: record 0 is the 171st strike, record 1 an empty slot.
    const uint8_t* block1 = bytes.data() + 2048;
    EXPECT_EQ(DecodeStrikeRecord(block1).timeOfDay, 7);
    EXPECT_TRUE(IsEmptySlot(DecodeStrikeRecord(block1 + 6)));
}

TEST(StrikeGenerator, WritesYearFoldersAcrossNewYear) {
    test::TempDir dir;
    SampleArchiveOptions options = SmallOptions();
    // The last day of a year, so the two days belong in different year folders.
    options.startDate = COleDateTime(2000, 12, 31, 0, 0, 0);
    options.outputDirectory = dir.Path();
    options.yearFolders = true;
    const auto written = WriteSampleArchive(options);
    ASSERT_TRUE(written.Ok()) << written.Message();
    // Compared as paths: Windows writes its own separator after the folder.
    std::vector<std::filesystem::path> paths;
    for (const std::string& path : *written) {
        paths.push_back(std::filesystem::path(path).lexically_normal());
    }
    // Comparing whole vectors also fixes the number of files and their order by day.
    EXPECT_EQ(paths,
              (std::vector<std::filesystem::path>{
                  std::filesystem::path(dir.Path() + "/2000/123100.dat").lexically_normal(),
                  std::filesystem::path(dir.Path() + "/2001/010101.dat").lexically_normal()}));
    // The returned paths alone do not show that the files were written.
    EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/2000/123100.dat"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/2001/010101.dat"));
}

TEST(StrikeGenerator, ReportsAFolderItCannotCreate) {
    test::TempDir dir;
    // A file stands where a parent folder is needed, so creating the archive folder fails even for
    // a user with full rights.
    test::WriteFileBytes(dir.File("blocked"), "a file, not a folder");
    SampleArchiveOptions options = SmallOptions();
    options.outputDirectory = dir.File("blocked") + "/archive";
    const auto written = WriteSampleArchive(options);
    ASSERT_FALSE(written.Ok());
    // Looks only for the name of the path, which leaves the rest of the wording free.
    EXPECT_NE(written.Message().find("blocked"), std::string::npos) << written.Message();
}

}  // namespace
}  // namespace glint
