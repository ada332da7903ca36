// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>


#include "tests/support/TempDir.h"

// Starts a child program with prepared arguments, environment and redirected streams, waits for it
// and reports how it ended. Output goes to files rather than pipes, so a child that writes much
// cannot block on a full pipe while the parent waits. The order is fixed: prepare, fork, callback,
// wait, then read the files.
extern char** environ;

namespace glint::test {
namespace {

// The pointers refer into `texts`, which must stay alive and unchanged until execve has used them;
// hence RunProcess works on its own copies.
std::vector<char*> PointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    // execve finds the end of both arrays by this null entry.
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ProcessRun RunProcess(const ProcessStart& start) {
    TempDir streams;
    const std::string outPath = start.stdoutPath.empty() ? streams.File("out") : start.stdoutPath;
    const std::string errPath = streams.File("err");

    // Everything the child needs is prepared before fork.
    std::vector<std::string> arguments = start.arguments;
    std::vector<std::string> environment = start.environment;
    const std::vector<char*> argv = PointersTo(arguments);
    const std::vector<char*> envp = PointersTo(environment);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const pid_t child = fork();
    if (child == 0) {
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        if (!start.workingDirectory.empty() && chdir(start.workingDirectory.c_str()) != 0) {
            // _exit skips the exit handlers and stdio buffers inherited from the parent, which
            // would otherwise run or be flushed twice.
            _exit(126);
        }
        // The alarm survives exec.
        alarm(start.timeLimitSeconds);
        // The path is used as given, without a PATH search, and a relative one is resolved after
        // the chdir above. Returning at all means failure, hence 127.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(in);
    close(out);
    close(err);
    if (child > 0 && start.whileRunning) {
        start.whileRunning(child);
    }
    ProcessRun run;
    int status = 0;
    // If fork or the wait fails, `run` keeps status -1 and signal 0.
    if (child > 0 && waitpid(child, &status, 0) == child) {
        if (WIFEXITED(status)) {
            run.status = WEXITSTATUS(status);
        } else if (WIFSIGNALED(status)) {
            run.signal = WTERMSIG(status);
        }
    }
    if (start.stdoutPath.empty()) {
        run.out = ReadFileText(outPath);
    }
    run.err = ReadFileText(errPath);
    return run;
}

std::vector<std::string> CurrentEnvironment() {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        variables.emplace_back(*variable);
    }
    return variables;
}

}  // namespace glint::test
