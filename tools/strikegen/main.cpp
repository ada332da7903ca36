// SPDX-License-Identifier: GPL-3.0-or-later
// glintreel-strikegen: writes a deterministic sample strike archive for demos and tests.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/strikegen/StrikeGenerator.h"
#include "version/Version.h"

namespace {

// Turns the command line into SampleArchiveOptions, passes them to WriteSampleArchive and prints
// each path written to stdout, while errors go to stderr. Options are read from left to right, so
// a repeated one keeps its last value, and --help or --version ends the run as soon as it is
// reached. No file is written until every argument has been accepted.
constexpr char Usage[] =
    "Usage: glintreel-strikegen [OPTIONS]\n"
    "Writes a made-up strike archive for trying Glintreel: one file per day (MMDDYY.dat), the\n"
    "same strikes for the same options on every machine.\n"
    "\n"
    "Options:\n"
    "  -h, --help           print this help and exit\n"
    "      --version        print the version and the licence and exit\n"
    "      --days N         number of days, 1..36600 (default: 2)\n"
    "      --start DATE     first day, YYYY-MM-DD (default: 2024-07-14)\n"
    "      --strikes N      strikes per day, 0..10000000 (default: 20000)\n"
    "      --seed N         start of the random sequence, 0 or more (default: 1)\n"
    "      --out DIR        folder to write into (default: sample-archive)\n"
    "      --year-folders   write into DIR/<year>/; the data folder to read them is then\n"
    "                       DIR//year\n"
    "\n"
    "Exit status: 0 the files were written; 1 they could not be written; 2 bad usage or a\n"
    "refused value, before anything is written.\n";

// `end` tells a whole number from "" (nothing read, so end == text) and from "12x" (stops at the
// x). `value` is overwritten even when the result is false.
bool ParseCount(const char* text, long long low, long long high, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && value >= low && value <= high;
}

bool ParseDate(const std::string& text, glint::COleDateTime& date) {
    int year = 0;
    int month = 0;
    int day = 0;
    char tail = 0;
    // The final %c matches only if something follows the day: "2024-07-14" gives 3 and passes,
    // "2024-07-14x" gives 4, "2024-07" gives 2.
    if (std::sscanf(text.c_str(), "%d-%d-%d%c", &year, &month, &day, &tail) != 3) {
        return false;
    }
    date = glint::COleDateTime(year, month, day, 0, 0, 0);
    return date.IsValid() && year >= 1000;
}

constexpr int ExitUsage = 2;  // bad usage, as with every Glintreel program

// Hands the status back so that a caller can report and leave main in one return statement.
int Fail(const std::string& message, int status = EXIT_FAILURE) {
    std::fprintf(stderr, "glintreel-strikegen: %s\n", message.c_str());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    glint::SampleArchiveOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::fputs(Usage, stdout);
            return EXIT_SUCCESS;
        }
        if (option == "--version") {
            std::fputs(glint::VersionText("glintreel-strikegen").c_str(), stdout);
            return EXIT_SUCCESS;
        }
        if (option == "--year-folders") {
            options.yearFolders = true;
            continue;
        }
        // Every option from here on takes a value, so the last argument cannot be one of them.
        if (i + 1 >= argc) {
            return Fail("unknown option or missing value: " + option + " (see --help)", ExitUsage);
        }
        const char* value = argv[++i];
        long long number = 0;
        // Name and value are tested together, so a refused value such as "--days 0" matches no
        // branch and reaches the final else. The --start branch is empty because ParseDate has
        // already stored the date.
        if (option == "--days" && ParseCount(value, 1, 36600, number)) {
            options.days = static_cast<int>(number);
        } else if (option == "--strikes" && ParseCount(value, 0, 10000000, number)) {
            options.strikesPerDay = static_cast<int>(number);
        } else if (option == "--seed" && ParseCount(value, 0, INT64_MAX, number)) {
            options.seed = static_cast<uint64_t>(number);
        } else if (option == "--start" && ParseDate(value, options.startDate)) {
        } else if (option == "--out") {
            options.outputDirectory = value;
        } else {
            return Fail("invalid " + option + " value: " + value + " (see --help)", ExitUsage);
        }
    }
    const glint::Expected<std::vector<std::string>> written = glint::WriteSampleArchive(options);
    // After a failure no paths are printed, not even those of days already written.
    if (!written.Ok()) {
        return Fail(written.Message());
    }
    for (const std::string& path : *written) {
        std::printf("%s\n", path.c_str());
    }
    return EXIT_SUCCESS;
}
