// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "export/ExportToFile.h"
#include "reporting/StopRequest.h"
#include "tests/support/GifDecoder.h"
#include "tests/support/Recorders.h"
#include "tests/support/SampleSettings.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

// Stops exports of 40 empty frames after the third and checks what is left behind. The progress
// object requests the stop from within the export's own report of a written frame, so the moment
// is the same for any number of workers. The target holds an older file beforehand, which must
// survive unchanged.
constexpr int Frames = 40;
constexpr int StopAfter = 3;

// Asks for the stop once a given frame has been written, as a Cancel press or Ctrl+C would.
class StoppingProgress : public SilentProgress {
public:
    StoppingProgress(StopRequest& stopRequest, int stopAfter)
        : stop(stopRequest), after(stopAfter) {}
    // The number is stored before the stop is requested, so a frame written after the stop would
    // overwrite it and show in the test.
    void FrameWritten(int32_t frame, int32_t) override {
        written = frame;
        if (frame == after) {
            stop.Request();
        }
    }
    int written = 0;

private:
    StopRequest& stop;
    int after;
};

struct StopCase {
    const char* name;
    int workers;
    int32_t compact;
};

TEST(StopExport, AStoppedExportWritesNoFurtherFrameAndKeepsThePreviousFile) {
    const StopCase cases[] = {
        {"one worker", 1, 0},
        {"two workers", 2, 0},
        {"one worker, compact", 1, 1},
        {"four workers, compact", 4, 1},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir folder;
        const std::string target = folder.File("out.gif");
        test::WriteFileBytes(target, "previous");

        ExportSettings settings = test::MinuteFrames("", Frames);  // no archive: empty frames
        settings.compact = c.compact;
        StopRequest stop;
        // Keeps a reference to the stop request, which therefore has to be declared first and
        // outlive it.
        StoppingProgress progress(stop, StopAfter);
        ExportOptions options;
        options.workers = c.workers;
        options.stop = &stop;
        FrameCanvas canvas;
        test::RecordingMessages messages;
        auto file = AtomicFile::Create(target);
        ASSERT_TRUE(file.Ok()) << file.Message();

        const ExportResult result =
            ExportToFile(settings, **file, canvas, progress, messages, options);

        EXPECT_EQ(result.outcome, ExportOutcome::Cancelled);
        // Exactly 3, with several workers too: frames they have already prepared must not be
        // written after the stop.
        EXPECT_EQ(progress.written, StopAfter);
        EXPECT_EQ(test::ReadFileBytes(target),
                  std::vector<uint8_t>({'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'}));
        (*file).reset();
        // Counts the entries of the folder once the file object is gone; the one remaining is
        // out.gif.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                                std::filesystem::directory_iterator()),
                  1)
            << "the partial file is left";
    }
}

}  // namespace
}  // namespace glint
