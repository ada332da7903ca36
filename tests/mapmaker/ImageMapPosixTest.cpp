// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "mapmaker/ImageMap.h"
#include "tests/support/FailureText.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

// Far more than the moment a refusal takes; opening a named pipe without a writer never returns.
constexpr unsigned TimeLimitSeconds = 20;
constexpr int Refused = 0;
constexpr int NotRefused = 1;

// MakeImageMap of `path` in a child process that the alarm ends if it blocks or reads on for
// ever: true when it came back with a sentence that starts with the picture's name and `said`.
bool RefusedInTime(const std::string& path, const std::string& said) {
    const pid_t child = fork();
    if (child == 0) {
        alarm(TimeLimitSeconds);
        auto picture = std::make_unique<MapPicture>();
        const std::string error =
            test::FailureText(MakeImageMap(path, ImageFit::Stretch, *picture));
        _exit(error.rfind("The picture " + path + " " + said, 0) == 0 ? Refused : NotRefused);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == Refused;
}

TEST(ImageMap, RefusesANamedPipeAndADeviceWithoutReadingThem) {
    test::TempDir dir;
    const std::string pipe = dir.File("pipe.png");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_TRUE(RefusedInTime(pipe, "is not a regular file"));
    EXPECT_TRUE(RefusedInTime("/dev/zero", "is not a regular file"));
}

}  // namespace
}  // namespace glint
