// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/InterruptStop.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "io/AtomicFile.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

// Forks a child that sends itself SIGTERM twice while an export file is open, then judges it from
// the parent by exit status and by what is left in the directory. The child registers its partial
// file with the InterruptStop before writing, and commits or not as the case says. Status 99 means
// the child outlived both signals; 100 and 101 mean that creating or committing the file failed.
constexpr int NotEnded = 99;

// A second interrupt ends the process at once: with the interrupt's status while the export
// file is not in place (its partial file removed), with 0 once it is.
TEST(InterruptStop, ASecondInterruptEndsWithWhatHappenedToTheExportFile) {
    const struct {
        const char* what;
        bool commit;
        int status;
    } cases[] = {
        {"before the file is put in place", false, SignalExitStatus(SIGTERM)},
        {"after the file is put in place", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string target = dir.File("anim.gif");
        const pid_t child = fork();
        if (child == 0) {
            StopRequest stop;
            InterruptStop interrupts(stop);
            auto file = AtomicFile::Create(target);
            if (!file.Ok()) {
                // _exit skips destructors and exit handlers, so the child's copies of the fixture
                // objects do not act on files the parent still checks.
                _exit(NotEnded + 1);
            }
            interrupts.WatchPartialFile((*file)->TemporaryPath());
            (*file)->Put('g');
            if (c.commit && !(*file)->Commit().Ok()) {
                _exit(NotEnded + 2);
            }
            // raise returns only after the handler has run, so the two signals cannot merge into
            // one pending signal.
            raise(SIGTERM);
            raise(SIGTERM);
            _exit(NotEnded);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        EXPECT_EQ(std::filesystem::exists(target), c.commit);
        // A leftover partial file would raise the count, even where the target's own check passes.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}),
                  c.commit ? 1 : 0);
    }
}

}  // namespace
}  // namespace glint
