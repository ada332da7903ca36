// glintreel-cli: exports the strike archive into an animated GIF from the command line.
#include <unistd.h>

#include "cli/RunCli.h"

int main(int argc, char** argv) {
    glint::CliStreams streams;
    streams.outIsTerminal = isatty(STDOUT_FILENO) != 0;
    streams.errIsTerminal = isatty(STDERR_FILENO) != 0;
    return glint::RunCli(argc, argv, streams);
}
