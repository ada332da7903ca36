// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows dialog as a user meets it: fields typed through their window handles, buttons
// clicked, message boxes read and answered, the settings read back from the registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "dialog/ControlIds.h"
#include "io/WideText.h"
#include "keystore/RegistryKeyStore.h"
#include "tests/support/GifDecoder.h"
#include "tests/support/MemoryExport.h"
#include "tests/support/SampleSettings.h"
#include "tests/support/SmallSample.h"
#include "tests/support/TempDir.h"
#include "tests/win32/BoxAnswerer.h"
#include "win32/CGlintreelDlg.h"

namespace glint {
namespace {

namespace fs = std::filesystem;

// What the program's message boxes are captioned with: the test executable's name.
const wchar_t* const BoxCaption = L"win32_tests";
const wchar_t* const ProgressTitle = L"Creating GIF animation...";

// Runs the real dialog on the test's thread while `boxes` answers message boxes from its own. Each
// test gets a fresh folder and an empty registry key, so the dialog starts from its defaults.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteSmallSample(dir);
        // A fatal failure inside a helper only returns from that helper, so it has to be asked for
        // here before going on.
        if (HasFatalFailure()) {
            return;
        }
        RegDeleteTreeW(HKEY_CURRENT_USER, ToWide("Software\\" + keyName).c_str());
    }
    void TearDown() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, ToWide("Software\\" + keyName).c_str());
    }

    // Opens the dialog on the test's own registry key, as the program does at start.
    std::unique_ptr<CGlintreelDlg> Open() {
        auto dialog = std::make_unique<CGlintreelDlg>(store);
        // The ASSERT macros return without a value and cannot be used in a function that returns
        // the dialog, hence EXPECT.
        EXPECT_TRUE(dialog->Create(nullptr));
        ShowWindow(dialog->Handle(), SW_SHOW);
        test::PumpMessages(50);
        return dialog;
    }
    void Type(HWND dialog, int id, const std::string& text) {
        SetDlgItemTextW(dialog, id, ToWide(text).c_str());
    }
    std::string Text(HWND dialog, int id) {
        wchar_t text[1024] = {};
        GetDlgItemTextW(dialog, id, text, 1024);
        return FromWide(text);
    }
    // Sent, not posted: the click has been handled when this returns. A message box opened on the
    // way is answered by the watcher, without which the call would not come back.
    void Click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
    // "Exit": the settings are stored and the window goes.
    void Exit(HWND dialog) {
        Click(dialog, IDCANCEL);
        test::PumpMessages(20);
    }
    std::wstring Stored(const char* name) {
        wchar_t text[600] = {};
        // The registry counts in bytes, so this is the size of the whole array and not 600. A
        // missing value leaves the text empty.
        DWORD size = sizeof text;
        RegGetValueW(HKEY_CURRENT_USER, ToWide("Software\\" + keyName).c_str(),
                     ToWide(name).c_str(), RRF_RT_REG_SZ, nullptr, text, &size);
        return text;
    }
    DWORD StoredNumber(const char* name) {
        // A missing value leaves this marker in place, so it cannot pass for a stored 0 or another
        // small number.
        DWORD value = 0xDEADBEEF;
        DWORD size = sizeof value;
        RegGetValueW(HKEY_CURRENT_USER, ToWide("Software\\" + keyName).c_str(),
                     ToWide(name).c_str(), RRF_RT_REG_DWORD, nullptr, &value, &size);
        return value;
    }
    // The sample night's settings, typed in as a user would.
    void FillInSample(HWND dialog, const std::string& output) {
        Type(dialog, ExportFileId, output);
        Type(dialog, StartTimeId, "2024-07-14 23:00:00");
        Type(dialog, EndTimeId, "2024-07-15 01:00:00");
        Click(dialog, FirstRangeId);
        Type(dialog, FirstMapId, dir.File("maps") + "/map-100mi.bmp");
        Type(dialog, FirstRingsId, "4");
        Type(dialog, PersistenceId, "30");
        Type(dialog, RateId, "10");
        Type(dialog, CommentId, "Glintreel sample: a night of storms");
        Type(dialog, DataDirectoryId, dir.File("archive") + "//year");
        // Clicking an automatic check box flips it instead of setting it, so these clicks rely on
        // the state the dialog opens with. That is one reason the registry key is emptied first.
        Click(dialog, CrosshairsId);
        Click(dialog, LabelRingsId);
        Click(dialog, MilesId);
    }
    // The settings `FillInSample` should lead to, built without the dialog. A value changed in one
    // of the two must be changed in the other, or the byte comparison fails.
    ExportSettings SampleSettings(const std::string& output) {
        ExportSettings settings = test::SmallSampleNight(dir.Path());
        settings.exportFile = output;
        settings.rateMinutesPerSecond = 10;
        settings.commentText = "Glintreel sample: a night of storms";
        settings.units = 0;
        return settings;
    }

    test::TempDir dir;
    // The process id keeps test runs going on at the same time out of each other's keys. `store`
    // is built from this name, so it must be declared after it.
    std::string keyName = "GlintreelWindowTest" + std::to_string(GetCurrentProcessId());
    RegistryKeyStore store{"Software", keyName};
    // Declared last, so it is destroyed first and its thread has ended before the other members
    // go.
    test::BoxAnswerer boxes{BoxCaption};
};

TEST_F(MainWindow, CreateGifWritesTheEnginesBytesAndExitStoresWhatWasTyped) {
    const std::string output = dir.File("sample.gif");
    auto dialog = Open();
    FillInSample(dialog->Handle(), output);
    Click(dialog->Handle(), IDOK);
    test::PumpMessages(50);

    const test::MemoryExport expected = test::ExportToMemory(SampleSettings(output));
    // Equal bytes show that the typed fields reached the engine with the values set directly in
    // `SampleSettings`.
    EXPECT_EQ(test::ReadFileBytes(output), expected.bytes);
    // The streamed text is evaluated only when the check fails, so `front()` is not called on an
    // empty list.
    EXPECT_TRUE(boxes.Seen().empty()) << boxes.Seen().front().text;
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog->Handle(), IDOK)));
    EXPECT_FALSE(IsIconic(dialog->Handle()));

    Exit(dialog->Handle());
    EXPECT_EQ(FromWide(Stored("XN")), output);
    EXPECT_EQ(FromWide(Stored("CM")), "Glintreel sample: a night of storms");
    EXPECT_EQ(Stored("CH"), L"TRUE");
    EXPECT_EQ(StoredNumber("PS"), 30U);
    EXPECT_EQ(StoredNumber("RT"), 10U);
    EXPECT_EQ(StoredNumber("R1"), 4U);
    // Times are stored in parts: the start 2024-07-14 23:00:00 gives hour 23 here, and the end
    // 2024-07-15 01:00:00 gives day 15 below.
    EXPECT_EQ(StoredNumber("SH"), 23U);
    EXPECT_EQ(StoredNumber("ED"), 15U);
}

TEST_F(MainWindow, AFieldThatFailsShowsItsMessageWithTheExclamationMarkAndTakesTheFocus) {
    auto dialog = Open();
    FillInSample(dialog->Handle(), dir.File("never.gif"));
    // Starts with a valid number on purpose: the field must be refused as a whole, not read as 30.
    Type(dialog->Handle(), PersistenceId, "30cx");
    Click(dialog->Handle(), IDOK);
    test::PumpMessages(50);

    const std::vector<test::SeenBox> seen = boxes.Seen();
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].caption, "win32_tests");
    EXPECT_EQ(seen[0].text, "Please enter an integer.");
    EXPECT_EQ(seen[0].icon, IDI_EXCLAMATION);
    EXPECT_FALSE(seen[0].yesNo);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog->Handle(), PersistenceId));
    EXPECT_FALSE(fs::exists(dir.File("never.gif")));
    Exit(dialog->Handle());
}

TEST_F(MainWindow, CancelStopsTheExportAndLeavesThePreviousFile) {
    const std::string output = dir.File("long.gif");
    // An existing file brings up the overwrite question, which the scripted Yes below answers.
    test::WriteFileBytes(output, "previous");
    auto dialog = Open();
    FillInSample(dialog->Handle(), output);
    // Two days at a frame per archive minute: far longer than the test waits.
    Type(dialog->Handle(), StartTimeId, "2024-07-14");
    Type(dialog->Handle(), EndTimeId, "2024-07-16");
    Type(dialog->Handle(), RateId, "1");
    Type(dialog->Handle(), FrameDelayId, "100");
    boxes.Script({IDYES});  // overwrite
    // A second thread is needed because the click on OK does not return until the export has
    // ended. It looks about 1000 times, 10 ms apart, and then gives up, so a progress window that
    // never appears cannot hang the join.
    std::thread canceller([] {
        for (int wait = 0; wait < 1000; ++wait) {
            if (const HWND progress = test::FindProcessWindow(ProgressTitle)) {
                // Gives the export time to get under way, so that the cancel arrives in the middle
                // of its work.
                Sleep(300);
                PostMessageW(progress, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                return;
            }
            Sleep(10);
        }
    });
    Click(dialog->Handle(), IDOK);
    canceller.join();
    test::PumpMessages(50);

    // Agreeing to overwrite must not cost the old file: it may be replaced only by a finished
    // export.
    EXPECT_EQ(test::ReadFileBytes(output),
              std::vector<uint8_t>({'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 3)
        << "a partial file is left beside archive, maps and long.gif";
    EXPECT_EQ(test::FindProcessWindow(ProgressTitle), nullptr);
    EXPECT_TRUE(IsWindowEnabled(dialog->Handle()));
    Exit(dialog->Handle());
}

// The limit counts UTF-8 bytes, not characters: 127 two-byte letters and one "z" make 128
// characters but 255 bytes. A limit applied to characters, or a cut inside a letter, would show up
// here.
TEST_F(MainWindow, NonAsciiTextsAtTheirByteLimitsSurviveExitAndARestart) {
    std::string comment;
    for (int i = 0; i < 127; ++i) {
        comment += "\u00e9";  // two bytes each
    }
    comment += "z";  // 255 bytes, the comment's limit
    // Mixes two-byte and three-byte characters. The folder is never created, since the test only
    // stores and reloads its name.
    const std::string folder = dir.File("\u00e9t\u00e9 \u6587\u4ef6") + "//year";
    {
        auto dialog = Open();
        Type(dialog->Handle(), CommentId, comment);
        Type(dialog->Handle(), DataDirectoryId, folder);
        Exit(dialog->Handle());
    }
    // Looking at the registry between the two dialogs tells a failure in storing from one in
    // loading.
    EXPECT_EQ(FromWide(Stored("CM")), comment);
    // The second dialog uses the same `store`, and the key is not cleared in between, so this acts
    // as a restart of the program.
    auto dialog = Open();
    EXPECT_EQ(Text(dialog->Handle(), CommentId), comment);
    EXPECT_EQ(Text(dialog->Handle(), DataDirectoryId), folder);
    Exit(dialog->Handle());
}

}  // namespace
}  // namespace glint
