// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/faults/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

namespace glint::test {
namespace {

// Far more than the few seconds the work takes; a blocked call never returns at all.
constexpr unsigned TimeLimitSeconds = 30;
constexpr int Finished = 0;
constexpr int WrongResult = 1;

}  // namespace

bool FinishesInTime(const std::function<bool()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        alarm(TimeLimitSeconds);
        _exit(work() ? Finished : WrongResult);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == Finished;
}

}  // namespace glint::test
