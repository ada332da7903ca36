// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ExportWarnings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "archive/DailyFilePath.h"
#include "tests/support/StrikeFiles.h"
#include "tests/support/TempDir.h"
#include "tools/mapgen/MapGenerator.h"

namespace glint {
namespace {

// Runs CheckExportSettings on settings whose animation would be useless or poor, and compares the
// warnings by kind, order and text. The fixture puts one day file and two maps in a temporary
// folder and fills settings that by themselves give no warning. The tests then change fields or
// files, so that a warning can be traced to that change. Where KindsOf reduces the warnings to
// their kinds, whole vectors are compared, so a surplus warning or another order fails too.
std::vector<ExportWarningKind> KindsOf(const std::vector<ExportWarning>& warnings) {
    std::vector<ExportWarningKind> kinds;
    for (const ExportWarning& warning : warnings) {
        kinds.push_back(warning.kind);
    }
    return kinds;
}

// One day file in a folder per year and two maps: the sample one (colours 0-12) and the same
// with one pixel in colour 13.
class ExportWarningsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // File names run month, day, two-digit year: 030801.dat is 8 March 2001. It covers the
        // last day of the period set below; 7 March has no file, which alone gives no warning.
        std::filesystem::create_directories(dir.File("2001"));
        test::WriteFileBytes(dir.File("2001/030801.dat"), test::DailyFileBytes({{100, 5, 5}}));
        // Both maps come from this one buffer, so plain.bmp has to be written before the last byte
        // changes. 0xD0 then makes the left pixel of that byte colour 13 and the right one colour
        // 0.
        std::vector<uint8_t> map = GenerateSampleMap(0);
        test::WriteFileBytes(dir.File("plain.bmp"), std::string(map.begin(), map.end()));
        map.back() = 0xD0;  // 4-bit pixels: the high nibble is the left one
        test::WriteFileBytes(dir.File("overlay.bmp"), std::string(map.begin(), map.end()));
        // The marker makes the reader look in the folder of the year, here 2001, where the day
        // file was put.
        settings.dataDirectory = dir.Path() + YearFolderMarker;
        settings.startTime = COleDateTime(2001, 3, 7, 12, 0, 0);
        settings.endTime = COleDateTime(2001, 3, 8, 12, 0, 0);
        settings.frameDelay = 50;
    }

    test::TempDir dir;
    ExportSettings settings;
};

TEST_F(ExportWarningsTest, AUsefulExportGetsNone) {
    // Index 0 is the map of the range these settings show. A bad map at index 1 or 2 gives no
    // warning in the table below.
    settings.mapFile[0] = dir.File("plain.bmp");
    EXPECT_TRUE(CheckExportSettings(settings).empty());
    // One file anywhere in the period is enough, even on its last day.
    settings.startTime = COleDateTime(2001, 2, 20, 0, 0, 0);
    EXPECT_TRUE(CheckExportSettings(settings).empty());
}

TEST_F(ExportWarningsTest, EachWastedExportIsNamed) {
    using enum ExportWarningKind;
    // A case is a change to good settings and the exact list of warnings it must give; an empty
    // list means none.
    struct Case {
        const char* what;
        std::function<void(ExportSettings&)> change;
        std::vector<ExportWarningKind> expected;
    };
    // The lambdas in the table capture these strings by reference, so they must be declared
    // outside it and live until the last case has run.
    const std::string folder = dir.Path();
    const std::string overlayMap = dir.File("overlay.bmp");
    const std::string notBitmap = dir.File("photo.bmp");
    // The space after \xE0 is needed: a hex escape takes every hex digit that follows, and the "a"
    // is one.
    test::WriteFileBytes(notBitmap, "\xFF\xD8\xFF\xE0 a JPEG named .bmp");
    // Several cases mark a border. A pause of 1 warns and a pause of 2 does not. An end before the
    // start gives NoFrame alone, without a second warning about daily files. The folder without
    // the year form fails because the day file lies one level deeper, in 2001.
    const std::vector<Case> cases = {
        {"folder without the year form",
         [&](ExportSettings& s) { s.dataDirectory = folder; },
         {NoDailyFile}},
        {"period before the files",
         [](ExportSettings& s) {
             s.startTime = COleDateTime(2000, 3, 7, 0, 0, 0);
             s.endTime = COleDateTime(2000, 3, 9, 0, 0, 0);
         },
         {NoDailyFile}},
        {"end before start",
         [](ExportSettings& s) { s.endTime = COleDateTime(2001, 3, 5, 0, 0, 0); },
         {NoFrame}},
        {"map in colour 13",
         [&](ExportSettings& s) { s.mapFile[0] = overlayMap; },
         {MapFixedColours}},
        {"map of another range", [&](ExportSettings& s) { s.mapFile[1] = overlayMap; }, {}},
        // Found before anything is written, so that a good animation is not replaced by one
        // without its map.
        {"map path mistyped",
         [&](ExportSettings& s) { s.mapFile[0] = folder + "/map.bpm"; },
         {MapUnusable}},
        {"map that is no bitmap",
         [&](ExportSettings& s) { s.mapFile[0] = notBitmap; },
         {MapUnusable}},
        {"mistyped map of another range",
         [&](ExportSettings& s) { s.mapFile[2] = folder + "/map.bpm"; },
         {}},
        {"frame pause 1", [](ExportSettings& s) { s.frameDelay = 1; }, {ShortFramePause}},
        {"frame pause 2", [](ExportSettings& s) { s.frameDelay = 2; }, {}},
        {"all at once",
         [&](ExportSettings& s) {
             // Three independent changes in one case show that the first warning does not hide the
             // others, and fix their order: daily files, map, pause.
             s.dataDirectory = folder;
             s.mapFile[0] = overlayMap;
             s.frameDelay = 1;
         },
         {NoDailyFile, MapFixedColours, ShortFramePause}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so that no change reaches the next one.
        ExportSettings changed = settings;
        c.change(changed);
        EXPECT_EQ(KindsOf(CheckExportSettings(changed)), c.expected) << c.what;
    }
}

TEST_F(ExportWarningsTest, AnUnusableMapIsReportedInTheImportsOwnWords) {
    // No file of this name is created. The text expected below has two lines: why the map could
    // not be opened, then what that means for the animation.
    settings.mapFile[0] = dir.File("map.bpm");
    const std::vector<ExportWarning> warnings = CheckExportSettings(settings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].text,
              "Bitmap for 100 mi/160 km could not be opened.\n"
              "The animation would show no map.");
}

TEST_F(ExportWarningsTest, TheMissingFilesWarningNamesFolderFirstFileAndTheYearForm) {
    // Without the marker the search stays in the top folder and misses the file in 2001, so the
    // warning has a reason to suggest the year form.
    settings.dataDirectory = dir.Path();
    const std::vector<ExportWarning> warnings = CheckExportSettings(settings);
    ASSERT_EQ(warnings.size(), 1u);
    const std::string& text = warnings[0].text;
    EXPECT_NE(text.find("\"" + dir.Path() + "\""), std::string::npos) << text;
    // The first day of the period is 7 March 2001. The closing quote in the search text shows that
    // the quoted path ends with the file name.
    EXPECT_NE(text.find("030701.dat\""), std::string::npos) << text;
    EXPECT_NE(text.find(YearFolderMarker), std::string::npos) << text;
}

// An empty data folder is the current folder, and the warning says so in a sentence.
TEST_F(ExportWarningsTest, TheMissingFilesWarningOfAnEmptyDataFolderNamesTheCurrentFolder) {
    settings.dataDirectory.clear();
    // The name holds two digits of the year, so 1901 gives the same 030701.dat as 2001 would.
    settings.startTime = COleDateTime(1901, 3, 7, 0, 0, 0);
    settings.endTime = COleDateTime(1901, 3, 8, 0, 0, 0);
    const std::vector<ExportWarning> warnings = CheckExportSettings(settings);
    ASSERT_EQ(warnings.size(), 1u);
    const std::string& text = warnings[0].text;
    EXPECT_TRUE(text.starts_with(
        "No daily file of the period is in the current folder (the data folder is empty): the "
        "first one expected is \"030701.dat\". The animation would show no strike."))
        << text;
}

// Something stands at the daily file's name but gives no strike: said for each, by its path.
TEST_F(ExportWarningsTest, EachDailyFileThatGivesNoStrikeIsNamed) {
    // This is the first day of the period. The good file of 8 March stays in place for the first
    // check, so the one warning must come from what is made here.
    const std::string day = dir.File("2001/030701.dat");
    // As the reader names it: on Windows in lower case, with backslashes.
    const std::string named = DailyFilePath(settings.dataDirectory, settings.startTime);
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string expected;
    };
    // Nothing is created until a case's make is called. The last two cases lie on both sides of
    // one border, 1024 bytes being the whole header and 100 bytes a part of it, and they expect
    // the same text.
    const std::vector<Case> cases = {
        {"a folder", [&] { std::filesystem::create_directory(test::Utf8Path(day)); },
         "The daily file \"" + named +
             "\" is a folder, not a file: the animation shows no strike of that day."},
        {"an empty file", [&] { test::WriteFileBytes(day, ""); },
         "The daily file \"" + named + "\" is empty: the animation shows no strike of that day."},
        {"a file of its header alone",
         [&] { test::WriteFileBytes(day, test::DailyFileBytes({}).substr(0, 1024)); },
         "The daily file \"" + named +
             "\" ends within or right after its header and holds no strike: the animation "
             "shows no strike of that day."},
        {"a file cut inside its header", [&] { test::WriteFileBytes(day, std::string(100, 'h')); },
         "The daily file \"" + named +
             "\" ends within or right after its header and holds no strike: the animation "
             "shows no strike of that day."},
    };
    for (const Case& c : cases) {
        // The name must be free at this point, which the clean-up at the end of the loop sees to.
        c.make();
        const std::vector<ExportWarning> warnings = CheckExportSettings(settings);
        ASSERT_EQ(warnings.size(), 1u) << c.what;
        EXPECT_EQ(warnings[0].kind, ExportWarningKind::UselessDailyFile) << c.what;
        EXPECT_EQ(warnings[0].text, c.expected) << c.what;
        // Alone in the period, it is still no missing file.
        std::filesystem::remove(test::Utf8Path(dir.File("2001/030801.dat")));
        EXPECT_EQ(KindsOf(CheckExportSettings(settings)),
                  std::vector<ExportWarningKind>{ExportWarningKind::UselessDailyFile})
            << c.what;
        // This removes an empty folder as well as a file. Together with writing the 8 March file
        // again, it gives the next case the state that SetUp left.
        std::filesystem::remove(test::Utf8Path(day));
        test::WriteFileBytes(dir.File("2001/030801.dat"), test::DailyFileBytes({{100, 5, 5}}));
    }
}

TEST_F(ExportWarningsTest, ManyDailyFilesThatGiveNoStrikeAreCountedAfterTheFirstFive) {
    const char* const empty[] = {"030101.dat", "030201.dat", "030301.dat", "030401.dat",
                                 "030501.dat", "030601.dat", "030701.dat"};
    // Seven empty files, 1 to 7 March, stand before the good one of 8 March. Five get a warning of
    // their own and the other 7 - 5 = 2 share the sixth.
    for (const char* name : empty) {
        test::WriteFileBytes(dir.File("2001/") + name, "");
    }
    settings.startTime = COleDateTime(2001, 3, 1, 0, 0, 0);
    const std::vector<ExportWarning> warnings = CheckExportSettings(settings);
    ASSERT_EQ(warnings.size(), 6u);
    // The named files are the earliest ones, in the order of their days.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NE(warnings[i].text.find(empty[i]), std::string::npos) << warnings[i].text;
    }
    EXPECT_EQ(warnings[5].text,
              "2 more daily files of the period give no strike either: they are empty, cut "
              "short, unreadable or no regular files.");
}

// The hint to end the folder with the year form is for a folder that does not have it yet.
// A period of more than 40,000 days is not searched to its end: it was once said to have no
// daily file although its last days have one.
TEST_F(ExportWarningsTest, APeriodTooLongToSearchIsNotSaidToHaveNoDailyFile) {
    // From the year 900 to 2001 is about 402,000 days, ten times the limit. The end lies on the
    // day whose file exists, so a NoDailyFile warning would be untrue.
    settings.startTime = COleDateTime(900, 1, 1, 0, 0, 0);
    settings.endTime = COleDateTime(2001, 3, 8, 12, 0, 0);
    settings.rateMinutesPerSecond = 65535;
    // Warnings of other kinds may appear; the test rules out this one kind.
    for (const ExportWarning& warning : CheckExportSettings(settings)) {
        EXPECT_NE(warning.kind, ExportWarningKind::NoDailyFile) << warning.text;
    }
}

TEST_F(ExportWarningsTest, TheYearFormIsNotSuggestedToAFolderThatHasIt) {
    // The year 2000 has no folder here, so the marker in the data folder leads nowhere and the
    // first name expected ends in 00. The warning must still come, but without the hint.
    settings.startTime = COleDateTime(2000, 3, 7, 0, 0, 0);
    settings.endTime = COleDateTime(2000, 3, 8, 0, 0, 0);
    const std::vector<ExportWarning> warnings = CheckExportSettings(settings);
    ASSERT_EQ(KindsOf(warnings), std::vector<ExportWarningKind>{ExportWarningKind::NoDailyFile});
    const std::string& text = warnings[0].text;
    EXPECT_NE(text.find("030700.dat\""), std::string::npos) << text;
    EXPECT_EQ(text.find("For a folder per year"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("The animation would show no strike.")) << text;
}

}  // namespace
}  // namespace glint
