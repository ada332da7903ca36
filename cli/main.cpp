// SPDX-License-Identifier: GPL-3.0-or-later
// glintreel-cli: exports the strike archive into an animated GIF from the command line.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif
#include <cstdio>

#include "cli/RunCli.h"

namespace {

bool IsTerminal(std::FILE* stream) {
#ifdef _WIN32
    return _isatty(_fileno(stream)) != 0;
#else
    return isatty(fileno(stream)) != 0;
#endif
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);  // "-o -" writes GIF bytes, not text
#endif
    glint::CliStreams streams;
    streams.outIsTerminal = IsTerminal(stdout);
    streams.errIsTerminal = IsTerminal(stderr);
    return glint::RunCli(argc, argv, streams);
}
