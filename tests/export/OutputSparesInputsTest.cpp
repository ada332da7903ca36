// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/OutputSparesInputs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "archive/DailyFilePath.h"
#include "tests/support/FailureText.h"
#include "tests/support/StrikeFiles.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

// Three daily files in a folder per year, the maps of two ranges and a copy of one.
class OutputSparesInputsTest : public ::testing::Test {
protected:
    // Every case starts from this setup. The period runs from noon on 7 March to noon on 8 March
    // 2001, and the 60 minutes of persistence reach back to 11:00 on the 7th, so the export reads
    // 030701.dat and 030801.dat but not 030901.dat.
    void SetUp() override {
        std::filesystem::create_directories(test::Utf8Path(dir.File("archive/2001")));
        std::filesystem::create_directories(test::Utf8Path(dir.File("maps")));
        for (const char* day : {"030701.dat", "030801.dat", "030901.dat"}) {
            test::WriteFileBytes(dir.File("archive/2001/") + day,
                                 test::DailyFileBytes({{100, 5, 5}}));
        }
        // All three maps hold the same bytes, so a check that compared contents would wrongly
        // refuse the copy; only the identity of the file tells them apart.
        for (const char* map : {"map-100mi.bmp", "map-200mi.bmp", "copy-100mi.bmp"}) {
            test::WriteFileBytes(dir.File("maps/") + map, "BM and the rest");
        }
        // With the marker appended, the daily files are looked for in the folder of their year,
        // here archive/2001.
        settings.dataDirectory = dir.File("archive") + YearFolderMarker;
        settings.startTime = COleDateTime(2001, 3, 7, 12, 0, 0);
        settings.endTime = COleDateTime(2001, 3, 8, 12, 0, 0);
        settings.persistenceMinutes = 60;
        // Zoom 0 selects mapFile[0]. The other entry is not read by this export, which is why
        // map-200mi.bmp may be overwritten.
        settings.zoom = 0;
        settings.mapFile[0] = dir.File("maps/map-100mi.bmp");
        settings.mapFile[1] = dir.File("maps/map-200mi.bmp");
    }

    test::TempDir dir;
    ExportSettings settings;
};

TEST_F(OutputSparesInputsTest, RefusesTheMapOfTheRangeAndTheDailyFilesTheExportReads) {
    // A hard link is the same file under an unrelated name, so no comparison or tidying of paths
    // can connect it with the map.
    std::filesystem::create_hard_link(test::Utf8Path(dir.File("maps/map-100mi.bmp")),
                                      test::Utf8Path(dir.File("linked.bmp")));
    struct Case {
        const char* what;
        std::string output;
        // Runs on the case's own copy of the settings, just before the check; left empty when the
        // settings of SetUp will do.
        std::function<void(ExportSettings&)> change;
        const char* refusedAs;  // the input named in the refusal; null when allowed
    };
    // The two start times on 8 March lie on either side of the persistence limit: 00:30 less 60
    // minutes is 23:30 on the 7th, so that day's file is read and refused; 01:30 less 60 minutes
    // is 00:30 on the 8th, so the 7th is free to be written.
    const std::vector<Case> cases = {
        {"the map", dir.File("maps/map-100mi.bmp"), {}, "background map"},
        {"the map spelled otherwise",
         dir.File("maps/../maps/./map-100mi.bmp"),
         {},
         "background map"},
        {"a second name of the map", dir.File("linked.bmp"), {}, "background map"},
        {"the map once .gif is added", dir.File("maps/storm"),
         [&](ExportSettings& s) {
             // The output is given as maps/storm, which does not exist; the clash appears only
             // with the completed name maps/storm.gif.
             test::WriteFileBytes(dir.File("maps/storm.gif"), "BM");
             s.mapFile[0] = dir.File("maps/storm.gif");
         },
         "background map"},
        {"the first day", dir.File("archive/2001/030701.dat"), {}, "daily strike file"},
        {"the last day", dir.File("archive/2001/030801.dat"), {}, "daily strike file"},
        {"the day before, reached by the persistence", dir.File("archive/2001/030701.dat"),
         [](ExportSettings& s) { s.startTime = COleDateTime(2001, 3, 8, 0, 30, 0); },
         "daily strike file"},
        {"the last day of a period from the year 900, in year folders",
         dir.File("archive/2001/030801.dat"),
         [](ExportSettings& s) { s.startTime = COleDateTime(900, 1, 1, 0, 0, 0); },
         "daily strike file"},
        {"the last day of a period from the year 900, in one folder",
         dir.File("archive/2001/030801.dat"),
         [&](ExportSettings& s) {
             // Without the marker the files are looked for directly in this folder, so the same
             // daily file is reached by the other folder layout.
             s.dataDirectory = dir.File("archive/2001");
             // From the year 900 the period spans some 400,000 days, and its last one must still
             // be recognised.
             s.startTime = COleDateTime(900, 1, 1, 0, 0, 0);
         },
         "daily strike file"},
        {"a day of the period by another name", dir.File("archive/second-name.gif"),
         [&](ExportSettings& s) {
             // The link has neither the name nor the folder of a daily file, so it can be
             // recognised only as the same file as 030801.dat, at the far end of the long period.
             std::filesystem::create_hard_link(test::Utf8Path(dir.File("archive/2001/030801.dat")),
                                               test::Utf8Path(dir.File("archive/second-name.gif")));
             s.startTime = COleDateTime(900, 1, 1, 0, 0, 0);
         },
         "daily strike file"},
        {"the map of another range", dir.File("maps/map-200mi.bmp"), {}, nullptr},
        {"a copy of the map", dir.File("maps/copy-100mi.bmp"), {}, nullptr},
        {"a day after the period", dir.File("archive/2001/030901.dat"), {}, nullptr},
        {"the day before, out of the persistence", dir.File("archive/2001/030701.dat"),
         [](ExportSettings& s) { s.startTime = COleDateTime(2001, 3, 8, 1, 30, 0); }, nullptr},
        {"a file not made yet", dir.File("new.gif"), {}, nullptr},
        {"no range chosen", dir.File("maps/map-100mi.bmp"), [](ExportSettings& s) { s.zoom = -1; },
         nullptr},
    };
    for (const Case& c : cases) {
        // A copy keeps one case's settings out of the next. Files made by a change do stay in the
        // folder for the later cases.
        ExportSettings changed = settings;
        changed.exportFile = c.output;
        // Calling an empty std::function would throw std::bad_function_call.
        if (c.change) {
            c.change(changed);
        }
        const std::string refusal = test::FailureText(CheckOutputSparesInputs(changed));
        if (c.refusedAs == nullptr) {
            EXPECT_EQ(refusal, "") << c.what;
            continue;
        }
        ASSERT_NE(refusal, "") << c.what;
        // The kind of input must be named too, so that a refusal for some other reason does not
        // pass.
        EXPECT_NE(refusal.find(c.refusedAs), std::string::npos) << c.what << ": " << refusal;
    }
}

TEST_F(OutputSparesInputsTest, TheRefusalNamesTheExportFileAndTheInput) {
    // The link gives the export file a different name from the map, so the expected text shows
    // which path belongs in which place.
    settings.exportFile = dir.File("linked.bmp");
    std::filesystem::create_hard_link(test::Utf8Path(dir.File("maps/map-100mi.bmp")),
                                      test::Utf8Path(settings.exportFile));
    EXPECT_EQ(test::FailureText(CheckOutputSparesInputs(settings)),
              "The export file \"" + dir.File("linked.bmp") + "\" is the background map \"" +
                  dir.File("maps/map-100mi.bmp") +
                  "\": writing it would destroy the map. Choose another name for the export "
                  "file.");

    // 8 March is the day of endTime, so the path built below from endTime is that of this same
    // file.
    settings.exportFile = dir.File("archive/2001/030801.dat");
    // As the reader names it: on Windows in lower case, with backslashes.
    const std::string day = DailyFilePath(settings.dataDirectory, settings.endTime);
    EXPECT_EQ(test::FailureText(CheckOutputSparesInputs(settings)),
              "The export file \"" + settings.exportFile + "\" is the daily strike file \"" + day +
                  "\" of the period: writing it would destroy the strikes of that day. Choose "
                  "another name for the export file.");
}

// A daily file is read as ".dat" or as its ".DAT" twin: a new file of either name in a folder
// the export reads would be taken for that day's strikes.
TEST_F(OutputSparesInputsTest, ANewFileNamedAsADailyFileOfThePeriodInEitherCaseIsRefused) {
    // The folder now holds 030701.dat and 030801.DAT. Where letter case counts, the three refused
    // names below do not exist yet, so they must be refused by name and not as existing files.
    std::filesystem::rename(test::Utf8Path(dir.File("archive/2001/030801.dat")),
                            test::Utf8Path(dir.File("archive/2001/030801.DAT")));
    const std::pair<const char*, bool> cases[] = {
        {"archive/2001/030801.dat", true},   // beside its upper-case twin
        {"archive/2001/030701.DAT", true},   // beside its lower-case twin
        {"archive/2001/030801.Dat", true},   // read as neither, but named as one
        {"archive/2001/030901.dat", false},  // a day after the period, as before
        {"archive/030801.dat", false},       // not in a folder the export reads
        {"archive/2001/030801.gif", false},
    };
    for (const auto& [name, refused] : cases) {
        settings.exportFile = dir.File(name);
        const std::string refusal = test::FailureText(CheckOutputSparesInputs(settings));
        EXPECT_EQ(!refusal.empty(), refused) << name << ": " << refusal;
        // A missing refusal has already been reported above; searching its empty text would only
        // report it twice.
        if (refused && !refusal.empty()) {
            // Where file names ignore letter case (Windows), the name is the daily file itself.
            const bool existing = std::filesystem::exists(test::Utf8Path(dir.File(name)));
            // An existing file is refused as the daily file itself, a new one for its name, and
            // the two refusals are worded differently.
            EXPECT_NE(refusal.find(existing ? std::string("\" is the daily strike file \"")
                                            : "is named as a daily strike file in the folder \"" +
                                                  dir.File("archive/2001") + "\""),
                      std::string::npos)
                << refusal;
        }
    }
    // The check itself must leave the strikes as they were: after all the cases the renamed file
    // still holds the bytes written in SetUp.
    EXPECT_EQ(test::ReadFileText(dir.File("archive/2001/030801.DAT")),
              test::DailyFileBytes({{100, 5, 5}}));
}

}  // namespace
}  // namespace glint
