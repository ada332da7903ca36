// SPDX-License-Identifier: GPL-3.0-or-later
// Exports killed outright (SIGKILL, a power cut) leave their partial files; the next export to
// the same name removes them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "tests/faults/FaultFixtures.h"
#include "tests/support/GifDecoder.h"
#include "tests/support/SampleSettings.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

constexpr int PartialExportFrames = 10;
constexpr int KilledAtFrame = 3;

// Dies as SIGKILL ends a process: no handler, no cleanup.
class KilledAtAFrame : public SilentProgress {
public:
    void FrameWritten(int32_t frame, int32_t) override {
        if (frame == KilledAtFrame) {
            raise(SIGKILL);
        }
    }
};

// True when the export in a child process was killed in the middle.
bool ExportKilledInTheMiddle(const ExportSettings& settings, const std::string& path) {
    const pid_t child = fork();
    if (child == 0) {
        FrameCanvas canvas;
        KilledAtAFrame progress;
        test::RecordingMessages messages;
        test::ExportToPath(settings, path, canvas, progress, messages);
        _exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
           WTERMSIG(status) == SIGKILL;
}

TEST(AbandonedPartialFiles, TheNextExportToTheNameRemovesThoseOfKilledExports) {
    test::TempDir dir;
    const ExportSettings settings = test::MinuteFrames(dir.File("data"), PartialExportFrames);
    const std::string output = dir.File("www/lightning.gif");
    std::filesystem::create_directories(dir.File("www"));
    test::WriteFileBytes(dir.File("www/index.html"), "<img src=lightning.gif>");
    // Each killed export leaves its own; each later one removes those before it.
    for (int kill = 0; kill < 5; ++kill) {
        ASSERT_TRUE(ExportKilledInTheMiddle(settings, output));
        const std::vector<std::string> entries = test::FolderEntries(dir.File("www"));
        ASSERT_EQ(entries.size(), 2u) << kill;
        EXPECT_TRUE(entries[0].ends_with(".glintreel-partial")) << entries[0];
    }

    FrameCanvas canvas;
    SilentProgress progress;
    test::RecordingMessages messages;
    const ExportResult result = test::ExportToPath(settings, output, canvas, progress, messages);
    ASSERT_EQ(result.outcome, ExportOutcome::Written) << result.detail;
    EXPECT_EQ(test::FolderEntries(dir.File("www")),
              (std::vector<std::string>{"index.html", "lightning.gif"}));
    EXPECT_TRUE(test::DecodeGif(test::ReadFileBytes(output)).ok);
}

}  // namespace
}  // namespace glint
