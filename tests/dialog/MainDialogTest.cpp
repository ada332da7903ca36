// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "archive/DailyFilePath.h"
#include "dialog/ControlIds.h"
#include "dialog/DialogTemplate.h"
#include "dialog/MainDialog.h"
#include "dialog/SiteMapFields.h"
#include "mapmaker/ImageMap.h"
#include "tests/dialog/DialogFixture.h"
#include "tests/support/GifDecoder.h"
#include "tests/support/PictureFiles.h"

namespace glint::test {
namespace {

using Strings = std::vector<std::string>;

void PutNumber(MemoryKeyStore& store, const std::string& name, int32_t value) {
    store.PutValue(name, ValueType::Number, NumberValue(value).data);
}

std::string ReadFileText(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

class MainDialogTest : public DialogFixture {};

TEST_F(MainDialogTest, StartShowsTheStoredSettingsWithTheFocusOnTheExportFile) {
    EXPECT_EQ(window.GetItemText(PersistenceId), "60");
    EXPECT_EQ(window.GetItemText(FrameDelayId), "100");
    EXPECT_EQ(window.GetItemText(ExportFileId), "");
    EXPECT_TRUE(window.IsChecked(FirstRangeId));
    EXPECT_FALSE(window.IsChecked(SecondRangeId));
    EXPECT_TRUE(window.IsChecked(MilesId));
    EXPECT_EQ(window.GetItemText(FirstRangeId), "100 mi");
    EXPECT_EQ(window.focused, ExportFileId);
    EXPECT_TRUE(window.boxes.empty());
    // The edits are limited as the limits table says.
    EXPECT_EQ(window.textLimits[CommentId], 255u);
    EXPECT_EQ(window.textLimits[ExportFileId], 256u);
    // The integer edits take what can become a number; a minus only where the range has one.
    EXPECT_EQ(window.integerInputs, (std::map<int, bool>{{PersistenceId, false},
                                                         {RateId, false},
                                                         {FrameDelayId, false},
                                                         {IterationsId, true},
                                                         {LastFrameDelayId, false},
                                                         {FirstRingsId, false},
                                                         {SecondRingsId, false},
                                                         {ThirdRingsId, false}}));
    // The key now holds every value.
    EXPECT_EQ(store.NumberOf("PS"), 60);
}

TEST_F(MainDialogTest, StoredKilometresLabelTheRangesAtStart) {
    PutNumber(store, "UN", 1);
    MainDialog again(window, locale, store);
    again.Start();
    EXPECT_EQ(window.GetItemText(FirstRangeId), "160 km");
    EXPECT_EQ(window.GetItemText(ThirdRangeId), "480 km");
    EXPECT_TRUE(window.IsChecked(KilometersId));
}

TEST_F(MainDialogTest, UnitsRelabelTheRangesAtOnceAndExitStoresThem) {
    window.ClickRadio(MainDialogTemplate(), KilometersId);
    dialog.SelectUnits(true);
    EXPECT_EQ(window.GetItemText(SecondRangeId), "320 km");
    EXPECT_EQ(dialog.Settings().units, 0);  // taken only at the next exchange
    EXPECT_TRUE(dialog.Exit());
    EXPECT_EQ(store.NumberOf("UN"), 1);
    dialog.SelectUnits(false);
    EXPECT_EQ(window.GetItemText(FirstRangeId), "100 mi");
}

TEST_F(MainDialogTest, AnEmptyExportNameStopsWithTheStopIcon) {
    dialog.CreateGif(runner);
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].text, "No export file name entered.");
    EXPECT_EQ(window.boxes[0].icon, MessageIcon::Stop);
    EXPECT_TRUE(runner.calls.empty());
}

TEST_F(MainDialogTest, CreateGifStopsAtTheFirstRefusalWithItsControlFocused) {
    EnterExport("anim");
    window.Type(IterationsId, "-1");      // before the pause: taken
    window.Type(FrameDelayId, "0");       // refused
    window.Type(LastFrameDelayId, "77");  // after it: not taken
    window.Type(FirstRingsId, "x");       // refused too, but never reached
    dialog.CreateGif(runner);
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].text, "Please enter an integer between 1 and 65535.");
    EXPECT_EQ(window.boxes[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(window.focused, FrameDelayId);
    EXPECT_EQ(dialog.Settings().iterations, -1);
    EXPECT_EQ(dialog.Settings().frameDelay, 0);  // the refused number stays in the field
    EXPECT_EQ(dialog.Settings().lastFrameDelay, 150);
    EXPECT_TRUE(runner.calls.empty());
}

TEST_F(MainDialogTest, AnExportMinimisesTheDialogAndComesBackAsItWas) {
    EnterExport("anim");
    dialog.CreateGif(runner);
    EXPECT_EQ(runner.calls, (Strings{"show progress", "run export", "close progress"}));
    EXPECT_EQ(runner.eventsDuringExport,
              (Strings{"minimised", "Create GIF disabled", "wait cursor"}));
    EXPECT_EQ(window.events, (Strings{"minimised", "Create GIF disabled", "wait cursor",
                                      "Create GIF enabled", "restored", "normal cursor"}));
    EXPECT_EQ(runner.exported.exportFile, folder.File("anim.gif"));
    EXPECT_EQ(dialog.Settings().exportFile, folder.File("anim.gif"));
    EXPECT_EQ(window.GetItemText(ExportFileId), folder.File("anim"));  // as typed
    EXPECT_TRUE(window.boxes.empty()) << window.BoxTexts().front();
    // The path as the system writes paths: with backslashes on Windows.
    std::string shown = folder.File("anim.gif");
    if (std::filesystem::path::preferred_separator == '\\') {
        std::replace(shown.begin(), shown.end(), '/', '\\');
    }
    EXPECT_EQ(window.title, "Glintreel - " + shown + " written, 6 bytes");
    // Nothing is stored by an export.
    EXPECT_EQ(store.TextOf("XN"), "");
}

TEST_F(MainDialogTest, WithoutAProgressWindowCreateGifStaysEnabled) {
    EnterExport("anim");
    runner.progressCreated = false;
    dialog.CreateGif(runner);
    EXPECT_EQ(window.events, (Strings{"minimised", "wait cursor", "Create GIF enabled", "restored",
                                      "normal cursor"}));
}

TEST_F(MainDialogTest, DecliningTheOverwriteLeavesTheFile) {
    WriteFileBytes(folder.File("anim.gif"), "old picture");
    EnterExport("anim");
    window.answers = {MessageAnswer::No};
    dialog.CreateGif(runner);
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].text, "Export file already exists, overwrite?");
    EXPECT_EQ(window.boxes[0].icon, MessageIcon::Question);
    EXPECT_EQ(window.boxes[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(runner.calls.empty());
    EXPECT_EQ(ReadFileText(folder.File("anim.gif")), "old picture");
}

TEST_F(MainDialogTest, AFolderThatCannotTakeTheFileIsReportedBeforeTheExport) {
    EnterExport("missing/anim");
    dialog.CreateGif(runner);
    // The reason is the system's own, on a second line.
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_TRUE(window.boxes[0].text.starts_with("Export file could not be created.\n"))
        << window.boxes[0].text;
    EXPECT_GT(window.boxes[0].text.size(), 34u);
    EXPECT_EQ(window.boxes[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(runner.calls.empty());
    EXPECT_TRUE(window.events.empty());
}

// "out/" would write the hidden file "out/.gif"; a folder "adir.gif" would first be asked
// about, then fail without a reason.
TEST_F(MainDialogTest, AFolderAsTheExportNameIsRefusedAtOnceWithTheReason) {
    std::filesystem::create_directory(Utf8Path(folder.File("adir.gif")));
    std::filesystem::create_directory(Utf8Path(folder.File("out")));
    const struct {
        std::string typed;
        std::string reason;
    } cases[] = {
        {"out/", "\"" + folder.File("out/") +
                     "\" ends in a folder separator: it names a folder, not a file."},
        {"adir", "\"" + folder.File("adir.gif") + "\" is a folder."},
        {"adir.gif", "\"" + folder.File("adir.gif") + "\" is a folder."},
    };
    for (const auto& c : cases) {
        window.boxes.clear();
        EnterExport(c.typed);
        window.Type(DataDirectoryId, folder.Path());  // a warning would come, but later
        dialog.CreateGif(runner);
        EXPECT_EQ(window.BoxTexts(), Strings{"Export file could not be created.\n" + c.reason});
        EXPECT_EQ(window.boxes[0].icon, MessageIcon::Exclamation);
    }
    EXPECT_TRUE(runner.calls.empty());
    EXPECT_TRUE(window.events.empty());
    EXPECT_TRUE(std::filesystem::is_empty(Utf8Path(folder.File("out"))));
    EXPECT_TRUE(std::filesystem::is_empty(Utf8Path(folder.File("adir.gif"))));
}

TEST_F(MainDialogTest, AFailedWriteIsReported) {
    EnterExport("anim");
    runner.outcome = ExportOutcome::NotWritten;
    dialog.CreateGif(runner);
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].text, "Export file could not be written.\nNo space left on device");
    EXPECT_FALSE(std::filesystem::exists(Utf8Path(folder.File("anim.gif"))));
}

// After a failed export the title must not say that the previous file was written.
TEST_F(MainDialogTest, AFailedExportTakesBackTheTitleOfTheOneBefore) {
    EnterExport("anim");
    dialog.CreateGif(runner);
    ASSERT_TRUE(window.title.ends_with(" written, 6 bytes")) << window.title;
    const auto shown = [](std::string path) {
        if (std::filesystem::path::preferred_separator == '\\') {
            std::replace(path.begin(), path.end(), '/', '\\');
        }
        return path;
    };

    runner.outcome = ExportOutcome::NotWritten;
    window.answers = {MessageAnswer::Yes};  // overwrite
    dialog.CreateGif(runner);
    EXPECT_EQ(window.title, "Glintreel - " + shown(folder.File("anim.gif")) + " not written");

    runner.outcome = ExportOutcome::Written;
    dialog.CreateGif(runner);
    window.Type(ExportFileId, folder.File("missing/anim"));
    dialog.CreateGif(runner);
    EXPECT_EQ(window.title,
              "Glintreel - " + shown(folder.File("missing/anim.gif")) + " not written");
}

TEST_F(MainDialogTest, ACancelledExportSaysSoInTheTitleAndKeepsTheFile) {
    EnterExport("anim");
    WriteFileBytes(folder.File("anim.gif"), "previous");
    runner.outcome = ExportOutcome::Cancelled;
    window.answers = {MessageAnswer::Yes};  // overwrite
    dialog.CreateGif(runner);
    EXPECT_EQ(window.title, "Glintreel - Export cancelled.");
    EXPECT_EQ(ReadFileText(folder.File("anim.gif")), "previous");
    EXPECT_EQ(window.BoxTexts(), Strings{"Export file already exists, overwrite?"});
}

// The map of the range or a daily file of the period as the export file: refused before any
// question, and the input stays as it was.
TEST_F(MainDialogTest, AnExportFileThatIsAnInputIsRefused) {
    EnterExport("anim");
    const std::string day = archive.File("050124.dat");
    const std::string before = ReadFileText(day);
    window.Type(ExportFileId, day);
    dialog.CreateGif(runner);
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].text.rfind("Export file could not be created.\n", 0), 0u)
        << window.boxes[0].text;
    EXPECT_NE(window.boxes[0].text.find("daily strike file"), std::string::npos)
        << window.boxes[0].text;
    EXPECT_EQ(window.boxes[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(runner.calls.empty());
    EXPECT_EQ(ReadFileText(day), before);
}

TEST_F(MainDialogTest, AWastedExportIsAskedAboutAndCanBeLeft) {
    EnterExport("anim");
    window.Type(DataDirectoryId, folder.Path());  // no daily file there
    window.answers = {MessageAnswer::No};
    dialog.CreateGif(runner);
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_NE(window.boxes[0].text.find("No daily file of the period"), std::string::npos);
    EXPECT_TRUE(window.boxes[0].text.ends_with("\n\nCreate the GIF all the same?"));
    EXPECT_EQ(window.boxes[0].icon, MessageIcon::Exclamation);
    // Enter answers No: the wasted export is not started by accident.
    EXPECT_EQ(window.boxes[0].buttons, MessageButtons::YesNoDefaultNo);
    EXPECT_TRUE(runner.calls.empty());
    // Yes goes on with the export.
    dialog.CreateGif(runner);
    EXPECT_EQ(runner.calls.size(), 3u);
}

// A mistyped map path once gave no question: the export showed the import's refusal half-way
// and replaced a good animation with one without its map.
TEST_F(MainDialogTest, AMapThatCannotBeUsedIsAskedAboutBeforeAnythingIsWritten) {
    EnterExport("anim");
    WriteFileBytes(folder.File("anim.gif"), "good animation");
    WriteFileBytes(folder.File("notes.bmp"), "a text file with a map's name");
    WriteFileBytes(folder.File("photo.bmp"), BmpFile(64, 48, 64 * 48 * 3));
    const std::string pictureHint =
        ImageMapsBuilt()
            ? "It is a picture: pick it with the map's \"...\" button to make a map of it.\n"
            : "";
    const struct {
        const char* map;
        std::string text;
    } cases[] = {
        {"map.bpm",
         "Bitmap for 100 mi/160 km could not be opened.\nThe animation would show no map.\n\n"},
        {"notes.bmp",
         "The file specified for 100 mi/160 km is not a bitmap file.\nThe animation would show no "
         "map.\n\n"},
        // A picture typed or dropped into the field: the warning says how to make a map of it.
        {"photo.bmp",
         "The bitmap specified for 100 mi/160 km is not 640 x 480 pixels.\nThe animation would "
         "show no map.\n" +
             pictureHint + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        window.boxes.clear();
        window.Type(FirstMapId, folder.File(c.map));
        window.answers = {MessageAnswer::No};
        dialog.CreateGif(runner);
        ASSERT_EQ(window.boxes.size(), 1u);
        EXPECT_EQ(window.boxes[0].text, c.text + "Create the GIF all the same?");
        EXPECT_EQ(window.boxes[0].buttons, MessageButtons::YesNoDefaultNo);
        EXPECT_TRUE(runner.calls.empty());
        EXPECT_EQ(ReadFileText(folder.File("anim.gif")), "good animation");
    }

    // Asked again every time; Yes (and Yes to overwrite) exports without the map, which the
    // export then need not refuse once more; the field keeps what the user typed.
    window.boxes.clear();
    window.Type(FirstMapId, folder.File("map.bpm"));
    window.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    dialog.CreateGif(runner);
    ASSERT_EQ(window.boxes.size(), 2u);
    EXPECT_EQ(runner.exported.mapFile[0], "");
    EXPECT_EQ(dialog.Settings().mapFile[0], folder.File("map.bpm"));
    EXPECT_EQ(ReadFileText(folder.File("anim.gif")), "GIF89a");
}

TEST_F(MainDialogTest, ExitStoresWhatTheControlsShow) {
    window.Type(CommentId, "kept");
    window.Type(RateId, "15");
    window.Type(ExportFileId, "anim");
    window.checked.insert(CrosshairsId);
    EXPECT_TRUE(dialog.Exit());
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(store.TextOf("CM"), "kept");
    EXPECT_EQ(store.NumberOf("RT"), 15);
    EXPECT_EQ(store.TextOf("XN"), "anim");  // without the extension an export would add
    EXPECT_EQ(store.TextOf("CH"), "TRUE");
}

// The extras have no control in the main dialog: what the extras window put into the record
// is stored on Exit with the fields, also when a field keeps its stored value.
TEST_F(MainDialogTest, ExitStoresTheExtrasChosenInTheExtrasWindow) {
    dialog.ExtrasRecord().ageClasses = 5;
    dialog.ExtrasRecord().statistics = true;
    dialog.ExtrasRecord().activityGraph = true;
    window.Type(PersistenceId, "30cx");
    EXPECT_TRUE(dialog.Exit());
    EXPECT_EQ(store.NumberOf("AC"), 5);
    EXPECT_EQ(store.TextOf("ST"), "TRUE");
    EXPECT_EQ(store.TextOf("AG"), "TRUE");
    EXPECT_EQ(dialog.Settings().ageClasses, 5);
}

// Persistence "30cx" (Alt+C and Alt+X typed into it), then the fields after it: at Exit every
// valid field is stored, the invalid one keeps its stored value, and one message names it.
TEST_F(MainDialogTest, ExitStoresEveryValidFieldAndNamesTheOthersInOneMessage) {
    PutNumber(store, "PS", 45);
    MainDialog again(window, locale, store);
    again.Start();
    window.Type(PersistenceId, "30cx");
    window.Type(RateId, "20");
    window.Type(FrameDelayId, "50");
    window.Type(FirstRingsId, "3");
    window.Type(SecondRingsId, "100");
    window.Type(StartTimeId, "soon");
    window.Type(CommentId, "after the storm");
    EXPECT_TRUE(again.Exit());

    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(window.boxes[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(window.boxes[0].text,
              "The settings are stored, except these fields, which keep their stored values:\n\n"
              "Persistence: Please enter an integer.\n\n"
              "from: Please enter a date and/or time.\n"
              "For example: 14.07.2024 18:00:00 or 2024-07-14 18:00:00.\n\n"
              "Rings (0=none), 200 mi: Please enter an integer between 0 and 99.");
    EXPECT_EQ(store.NumberOf("PS"), 45);
    EXPECT_EQ(store.NumberOf("RT"), 20);
    EXPECT_EQ(store.NumberOf("PB"), 50);
    EXPECT_EQ(store.NumberOf("R1"), 3);
    EXPECT_EQ(store.NumberOf("R2"), 0);
    EXPECT_EQ(store.TextOf("CM"), "after the storm");
    // The start keeps the stored date-time: not made invalid, not lost.
    EXPECT_GE(store.NumberOf("SY").value_or(-1), 2024);
    EXPECT_EQ(again.Settings().persistenceMinutes, 45);
}

TEST_F(MainDialogTest, AFieldRefusedByCreateGifStillKeepsItsStoredValueAtExit) {
    window.Type(FrameDelayId, "0");
    dialog.CreateGif(runner);
    EXPECT_EQ(dialog.Settings().frameDelay, 0);  // what "Create GIF" left in the record
    window.ClickRadio(MainDialogTemplate(), KilometersId);
    dialog.SelectUnits(true);
    window.Type(ThirdRingsId, "-1");
    EXPECT_TRUE(dialog.Exit());
    EXPECT_EQ(window.BoxTexts().back(),
              "The settings are stored, except these fields, which keep their stored values:\n\n"
              "Pause between frames: Please enter an integer between 1 and 65535.\n\n"
              "Rings (0=none), 480 km: Please enter an integer between 0 and 99.");
    EXPECT_EQ(store.NumberOf("PB"), 100);
    EXPECT_EQ(store.NumberOf("UN"), 1);
}

TEST_F(MainDialogTest, AStoredZoomOutsideTheGroupSelectsNoButtonAndExitStoresNone) {
    PutNumber(store, "ZM", 7);
    window.checked.clear();
    MainDialog again(window, locale, store);
    again.Start();
    EXPECT_FALSE(window.IsChecked(FirstRangeId) || window.IsChecked(SecondRangeId) ||
                 window.IsChecked(ThirdRangeId));
    EXPECT_TRUE(again.Exit());
    EXPECT_EQ(store.NumberOf("ZM"), -1);
}

TEST_F(MainDialogTest, F1ShowsHelpOnTheFields) {
    dialog.ShowHelp();
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].icon, MessageIcon::Information);
    EXPECT_NE(window.boxes[0].text.find("Persistence"), std::string::npos);
    EXPECT_NE(window.boxes[0].text.find("\"Make maps for my site...\""), std::string::npos);
}

// Records what the preview window was told.
class RecordingPreview : public PreviewTarget {
public:
    void ShowSettings(const ExportSettings& settings) override { shown.push_back(settings); }
    void ShowProblem(const std::string& text) override { problems.push_back(text); }
    std::vector<ExportSettings> shown;
    Strings problems;
};

TEST_F(MainDialogTest, ThePreviewFollowsTheFieldsAndNamesAnInvalidOne) {
    RecordingPreview preview;
    dialog.FollowInPreview(preview);
    ASSERT_EQ(preview.shown.size(), 1u);
    EXPECT_EQ(preview.shown[0].persistenceMinutes, 60);
    dialog.FollowInPreview(preview);  // nothing changed: nothing sent
    EXPECT_EQ(preview.shown.size(), 1u);

    window.Type(PersistenceId, "30");
    dialog.FollowInPreview(preview);
    ASSERT_EQ(preview.shown.size(), 2u);
    EXPECT_EQ(preview.shown[1].persistenceMinutes, 30);
    EXPECT_EQ(dialog.Settings().persistenceMinutes, 60);  // the record is not touched

    window.Type(RateId, "0");
    dialog.FollowInPreview(preview);
    EXPECT_EQ(preview.problems, Strings{"Rate: Please enter an integer between 1 and 65535."});
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(window.focused, ExportFileId);  // the focus stays where the user is

    // Fixed again, the same settings as before are shown again: the problem hid them.
    window.Type(RateId, "60");
    dialog.FollowInPreview(preview);
    EXPECT_EQ(preview.shown.size(), 3u);
    dialog.ForgetPreview();
    dialog.FollowInPreview(preview);
    EXPECT_EQ(preview.shown.size(), 4u);
}

// Answers the site dialog from a script: each entry is typed and "Make maps" pressed, as long
// as the window stays open.
class ScriptedSiteMaps : public SiteMapMaker {
public:
    bool AskSite(const SiteSettings& site, const MakeMaps& makeMaps) override {
        offered.push_back(site);
        for (const SiteSettings& typed : entries) {
            SiteMapRequest request;
            if (ReadSiteFields(typed.latitude, typed.longitude, typed.folder, request).wrong !=
                SiteField::None) {
                continue;
            }
            const Status made = makeMaps(typed, request, typed.folder);
            if (made.Ok()) {
                return true;
            }
            shownErrors.push_back(made.Message());
        }
        return false;  // cancelled
    }
    Expected<WrittenSiteMaps> WriteMaps(const SiteMapRequest&, const std::string& folder) override {
        if (folder == FailingFolder) {
            return Failure("The folder cannot be created.");
        }
        WrittenSiteMaps written;
        for (const char* name : {"/map-100mi.bmp", "/map-200mi.bmp", "/map-300mi.bmp"}) {
            written.paths.push_back(folder + name);
        }
        written.note = note;
        return written;
    }

    static constexpr const char* FailingFolder = "/nowhere";
    std::string note;  // of maps drawn at another resolution than asked
    std::vector<SiteSettings> entries;
    std::vector<SiteSettings> offered;     // what the window was filled with, each time
    std::vector<std::string> shownErrors;  // over the site window, which stayed open
};

TEST_F(MainDialogTest, SiteMapsFillTheMapFieldsAndSwitchAnOpenPreviewToTheNearRange) {
    const std::string missing = FindMissingMapData(SiteMapRequest{}).Message();
    ScriptedSiteMaps maker;
    maker.entries = {{"46.2", "6.15", "/maps"}};
    window.ClickRadio(MainDialogTemplate(), SecondRangeId);
    dialog.MakeSiteMaps(maker, true);
    if (!missing.empty()) {
        // Without the shoreline data the user is told what to install, before being asked.
        EXPECT_EQ(window.BoxTexts(), Strings{missing});
        EXPECT_TRUE(maker.offered.empty());
        return;
    }
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(window.GetItemText(FirstMapId), "/maps/map-100mi.bmp");
    EXPECT_EQ(window.GetItemText(ThirdMapId), "/maps/map-300mi.bmp");
    EXPECT_TRUE(window.IsChecked(FirstRangeId));
    EXPECT_FALSE(window.IsChecked(SecondRangeId));

    // Maps drawn at another resolution than asked: the maker's one line, once they are in.
    maker.note = "The 100 mi map is drawn at the intermediate resolution.";
    dialog.MakeSiteMaps(maker, false);
    EXPECT_EQ(window.BoxTexts(), Strings{maker.note});
    EXPECT_EQ(window.boxes[0].icon, MessageIcon::Information);

    // Cancelled: the map fields stay as they are.
    window.Type(FirstMapId, "");
    maker.entries.clear();
    dialog.MakeSiteMaps(maker, false);
    EXPECT_EQ(window.GetItemText(FirstMapId), "");
}

// A failure is shown over the site window, which stays open with the coordinates; the last
// site is stored when maps are asked for, and offered again, also after a restart.
TEST_F(MainDialogTest, TheSiteSurvivesAFailureAndIsOfferedAgainAfterARestart) {
    if (!FindMissingMapData(SiteMapRequest{}).Ok()) {
        GTEST_SKIP() << "no shoreline data installed";
    }
    ScriptedSiteMaps maker;
    const SiteSettings failing{"-33.9", "18.4", ScriptedSiteMaps::FailingFolder};
    maker.entries = {failing, {"-33.9", "18.4", "/maps"}};
    dialog.MakeSiteMaps(maker, false);
    EXPECT_EQ(maker.offered, std::vector<SiteSettings>{SiteSettings{}});
    EXPECT_EQ(maker.shownErrors, Strings{"The folder cannot be created."});
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(window.GetItemText(SecondMapId), "/maps/map-200mi.bmp");
    EXPECT_EQ(store.TextOf("LA"), "-33.9");
    EXPECT_EQ(store.TextOf("MD"), "/maps");

    // A failure alone still keeps what was typed.
    maker.entries = {{"1", "2", ScriptedSiteMaps::FailingFolder}};
    dialog.MakeSiteMaps(maker, false);
    EXPECT_EQ(maker.offered.back(), (SiteSettings{"-33.9", "18.4", "/maps"}));
    EXPECT_EQ(store.TextOf("LO"), "2");

    MainDialog restarted(window, locale, store);
    restarted.Start();
    maker.entries.clear();
    restarted.MakeSiteMaps(maker, false);
    EXPECT_EQ(maker.offered.back(), (SiteSettings{"1", "2", ScriptedSiteMaps::FailingFolder}));
}

// A settings file that cannot be read is said before the dialog shows, and nothing is written
// over it at start.
TEST(MainDialogStart, ADamagedKeyIsReportedBeforeTheDialogAndNotWrittenOver) {
    ScriptedWindow window;
    ScriptedLocale locale;
    MemoryKeyStore store;
    store.damage =
        "The settings file x.json cannot be read (it is not valid JSON at line 1, "
        "column 9), so the built-in settings are used.";
    MainDialog dialog(window, locale, store);
    dialog.Start();
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].text, store.damage);
    EXPECT_EQ(window.boxes[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(store.writeCount, 0);
    EXPECT_EQ(window.GetItemText(FrameDelayId), "100");
}

// A time typed alone in a date field once meant 30 December 1899, and the export then looked
// for ".../1899/123099.dat".
TEST_F(MainDialogTest, ATimeTypedAloneKeepsTheDayTheFieldShowed) {
    EnterExport("anim");
    dialog.CreateGif(runner);
    ASSERT_EQ(runner.exported.startTime.GetDay(), 1);
    window.Type(EndTimeId, "20:00:00");
    window.answers = {MessageAnswer::Yes};  // overwrite
    dialog.CreateGif(runner);
    EXPECT_EQ(runner.exported.endTime.GetYear(), 2024);
    EXPECT_EQ(runner.exported.endTime.GetMonth(), 5);
    EXPECT_EQ(runner.exported.endTime.GetDay(), 1);
    EXPECT_EQ(runner.exported.endTime.GetHour(), 20);
}

// After a refusal the focus stayed on the button, where the next letter typed pressed "Exit"
// or "Create GIF"; and the title went on saying that an earlier export was written.
TEST_F(MainDialogTest, ARefusedOrDeclinedExportFocusesTheNameAndTakesBackTheWrittenTitle) {
    EnterExport("anim");
    dialog.CreateGif(runner);
    ASSERT_TRUE(window.title.ends_with(" written, 6 bytes")) << window.title;
    std::filesystem::create_directory(Utf8Path(folder.File("adir.gif")));
    const struct {
        const char* name;
        std::string typed;
        std::vector<MessageAnswer> answers;
    } cases[] = {
        {"empty", "", {}},
        {"a folder separator at the end", folder.File("out/"), {}},
        {"a folder", folder.File("adir"), {}},
        {"a missing folder", folder.File("missing/anim"), {}},
        {"a daily file", archive.File("050124.dat"), {}},
        {"overwrite declined", folder.File("anim"), {MessageAnswer::No}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.Type(ExportFileId, c.typed);
        window.FocusItem(CreateGifId);
        window.answers.assign(c.answers.begin(), c.answers.end());
        const size_t before = runner.calls.size();
        dialog.CreateGif(runner);
        EXPECT_EQ(runner.calls.size(), before);
        EXPECT_EQ(window.title.find(" written, "), std::string::npos) << window.title;
        if (c.answers.empty()) {
            EXPECT_EQ(window.focused, ExportFileId);
        }
    }
    // The folder that is missing is named.
    window.Type(ExportFileId, folder.File("missing/anim"));
    window.boxes.clear();
    dialog.CreateGif(runner);
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_NE(window.boxes[0].text.find("missing\" does not exist."), std::string::npos)
        << window.boxes[0].text;
}

class ScriptedPicker : public PathPicker {
public:
    std::optional<std::string> PickPath(const PathPickRequest& request) override {
        requests.push_back(request);
        return answer;
    }
    std::optional<std::string> answer;
    std::vector<PathPickRequest> requests;
};

TEST_F(MainDialogTest, BrowseButtonsPutThePickedPathIntoTheirFields) {
    window.Type(SecondMapId, "/maps/old.bmp");
    window.ClickRadio(MainDialogTemplate(), KilometersId);
    dialog.SelectUnits(true);
    ScriptedPicker picker;
    const std::vector<uint8_t> blankMap = EncodeMapBitmap(MapPicture{});
    picker.answer = folder.File("new.bmp");
    WriteFileBytes(*picker.answer, std::string(blankMap.begin(), blankMap.end()));
    dialog.Browse(BrowseSecondMapId, picker);
    ASSERT_EQ(picker.requests.size(), 1u);
    EXPECT_EQ(picker.requests[0].kind, PathPickKind::OpenFile);
    EXPECT_EQ(picker.requests[0].current, "/maps/old.bmp");
    EXPECT_EQ(picker.requests[0].title, "Background map for 320 km");
    // Pictures are offered beside bitmaps where the build turns them into maps.
    EXPECT_EQ(picker.requests[0].pattern.rfind("*.bmp", 0), 0u);
    EXPECT_EQ(picker.requests[0].pattern.find("*.png") != std::string::npos, ImageMapsBuilt());
    EXPECT_EQ(window.GetItemText(SecondMapId), folder.File("new.bmp"));
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(window.focused, SecondMapId);

    // Cancelled: the field keeps its text.
    picker.answer.reset();
    window.Type(ExportFileId, "typed");
    dialog.Browse(BrowseExportFileId, picker);
    EXPECT_EQ(picker.requests.back().kind, PathPickKind::SaveFile);
    EXPECT_EQ(picker.requests.back().pattern, "*.gif");
    EXPECT_EQ(window.GetItemText(ExportFileId), "typed");

    // A folder whose daily files lie in folders per year is offered in its year form.
    std::filesystem::create_directory(Utf8Path(folder.File("2024")));
    WriteFileBytes(folder.File("2024/071424.dat"), "x");
    picker.answer = folder.Path();
    dialog.Browse(BrowseDataDirectoryId, picker);
    EXPECT_EQ(picker.requests.back().kind, PathPickKind::Folder);
    EXPECT_EQ(window.GetItemText(DataDirectoryId), folder.Path() + YearFolderMarker);
    picker.answer = archive.Path();  // the daily file lies in it
    dialog.Browse(BrowseDataDirectoryId, picker);
    EXPECT_EQ(window.GetItemText(DataDirectoryId), archive.Path());
}

// A key that could not be read at the start (another program kept its lock): the dialog showed
// the built-in settings, and Exit must not write them over the stored ones.
TEST(MainDialogStart, ExitAfterAnUnreadKeyStoresOnlyTheUsersChanges) {
    ScriptedWindow window;
    ScriptedLocale locale;
    MemoryKeyStore store;
    PutNumber(store, "PS", 45);
    PutNumber(store, "RT", 15);
    store.failOpen = true;
    MainDialog dialog(window, locale, store);
    dialog.Start();
    ASSERT_EQ(window.GetItemText(PersistenceId), "60");  // the built-in value
    window.Type(RateId, "20");

    // Still unreadable: nothing is stored, and the user is told why.
    window.boxes.clear();
    EXPECT_TRUE(dialog.Exit());
    EXPECT_EQ(store.writeCount, 0);
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_TRUE(window.boxes[0].text.starts_with("The settings are not stored:"))
        << window.boxes[0].text;

    // Readable again: the change is stored, every other stored value stays.
    store.failOpen = false;
    MainDialog again(window, locale, store);
    store.failOpen = true;
    again.Start();
    window.Type(RateId, "20");
    store.failOpen = false;
    EXPECT_TRUE(again.Exit());
    EXPECT_EQ(store.NumberOf("RT"), 20);
    EXPECT_EQ(store.NumberOf("PS"), 45);
}

// The site of maps made over such a key is not lost: Exit, which replaces the key, keeps it.
TEST(MainDialogStart, ASiteNotStoredIntoADamagedKeyIsStoredAtExit) {
    if (!FindMissingMapData(SiteMapRequest{}).Ok()) {
        GTEST_SKIP() << "no shoreline data installed";
    }
    ScriptedWindow window;
    ScriptedLocale locale;
    MemoryKeyStore store;
    store.damage = "The settings file x.json cannot be read.";
    MainDialog dialog(window, locale, store);
    dialog.Start();
    ScriptedSiteMaps maker;
    maker.entries = {{"-33.9", "18.4", "/maps"}};
    dialog.MakeSiteMaps(maker, false);
    EXPECT_EQ(store.writeCount, 0);

    EXPECT_TRUE(dialog.Exit());
    EXPECT_EQ(store.TextOf("LA"), "-33.9");
    EXPECT_EQ(store.TextOf("LO"), "18.4");
    EXPECT_EQ(store.TextOf("MD"), "/maps");
}

}  // namespace
}  // namespace glint::test
