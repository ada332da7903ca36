// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/CliProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "tests/support/GifDecoder.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace glint::test {
namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

CliRun RunCliProcess(const std::vector<std::string>& args, const std::string& configHome,
                     const std::string& stdoutPath, const std::function<void(int)>& whileRunning) {
    TempDir streams;
    const std::string outPath = stdoutPath.empty() ? streams.File("stdout") : stdoutPath;
    const std::string errPath = streams.File("stderr");

    // Everything the child needs is prepared before fork.
    std::vector<std::string> argStrings{GLINT_CLI_PATH};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argStrings) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> envStrings{"XDG_CONFIG_HOME=" + configHome};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::string(*variable).rfind("XDG_CONFIG_HOME=", 0) != 0) {
            envStrings.emplace_back(*variable);
        }
    }
    std::vector<char*> envp;
    for (std::string& variable : envStrings) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    CliRun run;
    const pid_t child = fork();
    if (child == 0) {
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(in);
    close(out);
    close(err);
    if (child > 0 && whileRunning) {
        whileRunning(child);
    }
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child) {
        if (WIFEXITED(status)) {
            run.status = WEXITSTATUS(status);
        } else if (WIFSIGNALED(status)) {
            run.signal = WTERMSIG(status);
        }
    }
    if (stdoutPath.empty()) {
        run.out = ReadFileBytes(outPath);
    }
    run.err = ReadText(errPath);
    return run;
}

}  // namespace glint::test
