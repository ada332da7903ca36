// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdio>

namespace glint {

// Exit statuses of glintreel-cli.
enum CliExitStatus : int {
    ExitWritten = 0,
    ExitExportFailed = 1,  // the file could not be created or written; settings not stored
    ExitUsage = 2,         // bad usage or a refused value
    ExitWithoutMap = 3,    // the file was written, but without the background map asked for
    // Interrupted by SIGINT, SIGTERM or SIGHUP: 128 + the signal, the temporary file removed.
};

// Where the command writes: the GIF for "-o -", help, and messages and progress.
struct CliStreams {
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    bool outIsTerminal = false;
    bool errIsTerminal = false;  // progress is drawn only on a terminal
};

// The whole command: options over the stored settings (or the defaults), validation, the
// export into the output. Returns the exit status.
int RunCli(int argc, const char* const* argv, const CliStreams& streams);

}  // namespace glint
