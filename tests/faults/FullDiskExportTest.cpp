// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>

#include "export/ExportToFile.h"
#include "tests/faults/FaultFixtures.h"
#include "tests/support/GifDecoder.h"
#include "tests/support/SampleSettings.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

// Far below one frame: the header and comments fit, the first frame does not.
constexpr rlim_t FileSizeLimit = 1024;
constexpr int FullDiskFrames = 10;

// Child exit codes: the outcome, or that the child itself failed.
int ExitCodeOf(ExportOutcome outcome) {
    return static_cast<int>(outcome);
}
constexpr int ChildFailed = 100;

// Runs the export in a child process whose files may not grow past the limit; writes beyond
// it fail with EFBIG, as on a full disk. Returns the child's exit code.
int ExportWithFileSizeLimit(const ExportSettings& settings, const std::string& path) {
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{FileSizeLimit, FileSizeLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0 || std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR) {
            _exit(ChildFailed);
        }
        FrameCanvas canvas;
        SilentProgress progress;
        test::RecordingMessages messages;
        const ExportResult result = test::ExportToPath(settings, path, canvas, progress, messages);
        _exit(ExitCodeOf(result.outcome));
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return ChildFailed;
    }
    return WEXITSTATUS(status);
}

TEST(FullDisk, AnExportThatCannotBeWrittenKeepsTheEarlierFileAndLeavesNoTemporaryFile) {
    test::TempDir folder;
    const ExportSettings settings =
        test::MinuteFrames(folder.Path() + "/no-archive", FullDiskFrames);

    // The same export without a limit is far larger than the limit, so the limit bites.
    {
        test::TempDir unlimited;
        FrameCanvas canvas;
        SilentProgress progress;
        test::RecordingMessages messages;
        const std::string path = unlimited.File("anim.gif");
        ASSERT_EQ(test::ExportToPath(settings, path, canvas, progress, messages).outcome,
                  ExportOutcome::Written);
        ASSERT_GT(std::filesystem::file_size(path), FileSizeLimit * 4);
    }

    const std::string path = folder.File("anim.gif");
    const std::string earlier = "an earlier animation that must survive";
    test::WriteFileBytes(path, earlier);

    EXPECT_EQ(ExportWithFileSizeLimit(settings, path), ExitCodeOf(ExportOutcome::NotWritten));
    EXPECT_EQ(test::FolderEntries(folder.Path()), std::vector<std::string>{"anim.gif"});
    const std::vector<uint8_t> kept = test::ReadFileBytes(path);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), earlier);
}

TEST(FullDisk, AnExportThatCannotBeWrittenCreatesNoFileWhereThereWasNone) {
    test::TempDir folder;
    const ExportSettings settings =
        test::MinuteFrames(folder.Path() + "/no-archive", FullDiskFrames);

    EXPECT_EQ(ExportWithFileSizeLimit(settings, folder.File("anim.gif")),
              ExitCodeOf(ExportOutcome::NotWritten));
    EXPECT_TRUE(test::FolderEntries(folder.Path()).empty());
}

TEST(FullDisk, AStreamOnAFullDeviceReportsTheFailedWrite) {
    std::FILE* full = std::fopen("/dev/full", "wb");
    if (full == nullptr) {
        GTEST_SKIP() << "no /dev/full on this system";
    }
    StreamSink sink(full);
    FrameCanvas canvas;
    SilentProgress progress;
    test::RecordingMessages messages;
    const bool written = CreateAnimation(test::MinuteFrames("/no-archive", FullDiskFrames), canvas,
                                         sink, progress, messages)
                             .Ok();
    const bool flushed = sink.Flush().Ok();
    std::fclose(full);

    EXPECT_FALSE(written && flushed);
    EXPECT_FALSE(sink.WriteStatus().Ok());
}

}  // namespace
}  // namespace glint
