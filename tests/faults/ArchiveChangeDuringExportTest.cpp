// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "archive/DailyFilePath.h"
#include "archive/StrikeGeometry.h"
#include "engine/Palette.h"
#include "export/ExportToFile.h"
#include "tests/faults/FaultFixtures.h"
#include "tests/support/GifDecoder.h"
#include "tests/support/SampleSettings.h"
#include "tests/support/StrikeFiles.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

// These tests alter the strike archive in the middle of an export, then decode the finished GIF to
// see which frames show which strike. ExportWhileChanging passes a ChangingProgress to the export,
// and its FrameWritten callback runs the test's change at a known frame. The two strikes tell old
// data from new, and ShowsStrike looks for them in the decoded frames. With several workers,
// frames are prepared ahead of the writer, so a change shows up some frames later than it was
// made.
constexpr int ChangingArchiveFrames = 30;
constexpr int ChangeAfterFrame = 2;
// 11:50 and 12:00 in 2-second units: both inside the 60-minute window of every frame.
constexpr uint16_t EarlyStrikeTime = 21300;
constexpr uint16_t LateStrikeTime = 21600;
// The two offsets have to land on different pixels at zoom 0. Otherwise a frame that shows one
// strike would seem to show both.
const test::StrikeRecord EarlyStrike{EarlyStrikeTime, 100, -100};
const test::StrikeRecord LateStrike{LateStrikeTime, -1000, 500};

// Calls `change` once, when frame `frame` has been written.
class ChangingProgress : public SilentProgress {
public:
    ChangingProgress(int afterFrame, std::function<void()> action)
        : frame(afterFrame), change(std::move(action)) {}
    // The comparison is for equality, so the change runs once as long as each frame number is
    // reported once. With `>=` the append would be repeated at each later frame.
    void FrameWritten(int32_t written, int32_t) override {
        if (written == frame) {
            change();
        }
    }

private:
    int frame;
    std::function<void()> change;
};

// Looks up the strike's pixel at zoom 0 and compares its palette index in the row-major frame. An
// empty result from StrikePixel counts as not shown, so a false result does not tell an unplaced
// strike from an undrawn one.
bool ShowsStrike(const test::DecodedFrame& frame, const test::StrikeRecord& strike) {
    const std::optional<CanvasPoint> pixel = StrikePixel(strike.offsetX, strike.offsetY, 0);
    return pixel &&
           frame.indices[static_cast<size_t>(pixel->y * CanvasWidth + pixel->x)] == StrikeColour;
}

struct ChangedExport {
    ExportResult result;
    test::DecodedGif gif;
};

// The GIF goes to a folder of its own, apart from the data that `change` alters. It is decoded
// before `output` goes out of scope, so the returned frames do not depend on that folder.
ChangedExport ExportWhileChanging(const std::string& dataFolder, int workers,
                                  const std::function<void()>& change) {
    test::TempDir output;
    const std::string path = output.File("anim.gif");
    FrameCanvas canvas;
    ChangingProgress progress(ChangeAfterFrame, change);
    test::RecordingMessages messages;
    ExportOptions options;
    options.workers = workers;
    ChangedExport changed;
    changed.result = test::ExportToPath(test::MinuteFrames(dataFolder, ChangingArchiveFrames), path,
                                        canvas, progress, messages, options);
    changed.gif = test::DecodeGif(test::ReadFileBytes(path));
    return changed;
}

// The day must be the one the exported frames fall on, or neither strike would appear in them.
std::string DayFile(const std::string& folder) {
    return DailyFilePath(folder, COleDateTime(2000, 6, 15, 0, 0, 0));
}

// Append mode leaves the bytes already in the file untouched. The ASSERT macros need a void
// function, and a failure returns only from this helper, so the running export goes on.
void AppendBytes(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "ab");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
}

struct WorkerCase {
    int workers;
    int firstSureFrame;  // frames are prepared up to two per worker ahead of the writer
};

TEST(ArchiveChangeDuringExport, StrikesAppendedToADailyFileAppearInLaterFrames) {
    // With four workers the first sure frame is 2 + 2 * 4 + 1 = 11: frames 1 and 2 must lack the
    // late strike, frames 3 to 10 may go either way, and 11 to 30 must show it. With one worker
    // the sure frames start at 3, so none is left open.
    const WorkerCase cases[] = {{1, ChangeAfterFrame + 1}, {4, ChangeAfterFrame + 2 * 4 + 1}};
    for (const WorkerCase& c : cases) {
        SCOPED_TRACE(c.workers);
        test::TempDir data;
        const std::string before = test::DailyFileBytes({EarlyStrike});
        const std::string after = test::DailyFileBytes({EarlyStrike, LateStrike});
        test::WriteFileBytes(DayFile(data.Path()), before);

        // Only the tail past the earlier length is appended. This relies on the bytes for one
        // strike being an exact prefix of the bytes for both.
        const ChangedExport changed = ExportWhileChanging(data.Path(), c.workers, [&] {
            AppendBytes(DayFile(data.Path()), after.substr(before.size()));
        });

        ASSERT_EQ(changed.result.outcome, ExportOutcome::Written);
        ASSERT_TRUE(changed.gif.ok) << changed.gif.error;
        ASSERT_EQ(changed.gif.frames.size(), static_cast<size_t>(ChangingArchiveFrames));
        for (int frame = 1; frame <= ChangingArchiveFrames; ++frame) {
            const test::DecodedFrame& decoded = changed.gif.frames[static_cast<size_t>(frame - 1)];
            EXPECT_TRUE(ShowsStrike(decoded, EarlyStrike)) << "frame " << frame;
            if (frame <= ChangeAfterFrame) {
                EXPECT_FALSE(ShowsStrike(decoded, LateStrike)) << "frame " << frame;
            } else if (frame >= c.firstSureFrame) {
                EXPECT_TRUE(ShowsStrike(decoded, LateStrike)) << "frame " << frame;
            }
        }
    }
}

TEST(ArchiveChangeDuringExport, ADailyFileRemovedMidExportLeavesLaterFramesWithoutItsStrikes) {
    test::TempDir data;
    test::WriteFileBytes(DayFile(data.Path()), test::DailyFileBytes({EarlyStrike}));

    const ChangedExport changed =
        ExportWhileChanging(data.Path(), 1, [&] { std::filesystem::remove(DayFile(data.Path())); });

    ASSERT_EQ(changed.result.outcome, ExportOutcome::Written);
    ASSERT_TRUE(changed.gif.ok) << changed.gif.error;
    ASSERT_EQ(changed.gif.frames.size(), static_cast<size_t>(ChangingArchiveFrames));
    for (int frame = 1; frame <= ChangingArchiveFrames; ++frame) {
        // One worker makes the boundary exact: frames 1 and 2 show the strike, and frames 3 to 30
        // do not.
        EXPECT_EQ(ShowsStrike(changed.gif.frames[static_cast<size_t>(frame - 1)], EarlyStrike),
                  frame <= ChangeAfterFrame)
            << "frame " << frame;
    }
}

TEST(ArchiveChangeDuringExport, ADataFolderRemovedMidExportStillGivesAWholeAnimation) {
    // The data folder lies inside the temporary one, so the test can delete it whole while the
    // TempDir's own folder remains.
    test::TempDir parent;
    const std::string data = parent.File("strikes");
    std::filesystem::create_directory(data);
    test::WriteFileBytes(DayFile(data), test::DailyFileBytes({EarlyStrike}));

    const ChangedExport changed =
        ExportWhileChanging(data, 4, [&] { std::filesystem::remove_all(data); });

    ASSERT_EQ(changed.result.outcome, ExportOutcome::Written);
    ASSERT_TRUE(changed.gif.ok) << changed.gif.error;
    EXPECT_EQ(changed.gif.frames.size(), static_cast<size_t>(ChangingArchiveFrames));
    // Only the last frame is checked for the missing strike: with four workers, frames soon after
    // the change may have been prepared before the folder went.
    EXPECT_FALSE(ShowsStrike(changed.gif.frames.back(), EarlyStrike));
}

}  // namespace
}  // namespace glint
