// SPDX-License-Identifier: GPL-3.0-or-later
// Any command line: the options are parsed, applied and validated without a crash, a record
// that passes validation holds only values the dialog accepts, and every date-time the ISO
// reader takes reads back from its own text.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/CliSettings.h"
#include "cli/IsoDateTime.h"
#include "exportsettings/ExportSettings.h"
#include "fuzz/FuzzSupport.h"

namespace {

using namespace glint;
using glint::fuzz::Require;

// Feeds arbitrary bytes to the command line code and checks what comes out. The input is cut into
// arguments, each of which first goes through the date-time reader by itself. Then the whole list
// is parsed, and if it asks for a run, the options are applied to a record and validated. Only a
// record that passes both steps is held against the limits; a refusal is an acceptable result.
constexpr int MaxWord = 65535;
// These two limits are written out here, not taken from exportsettings/SettingsLimits.h, so a
// change there has to be repeated here.
constexpr int MaxRings = 99;

// The input split at zero bytes: one argument each, after the program name.
std::vector<std::string> Arguments(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments{ProgramName};
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    // The last piece has no zero byte after it and is added even when empty: the bytes a, 0, b
    // give the program name, "a" and "b", and an empty input gives the program name and one empty
    // argument.
    arguments.push_back(current);
    return arguments;
}

bool Within(int32_t value, int minimum, int maximum) {
    return value >= minimum && value <= maximum;
}

void RequireDialogLimits(const ExportSettings& settings) {
    Require(Within(settings.iterations, -1, MaxWord) &&
                Within(settings.persistenceMinutes, 0, MaxWord) &&
                Within(settings.rateMinutesPerSecond, 1, MaxWord) &&
                Within(settings.frameDelay, 1, MaxWord) &&
                Within(settings.lastFrameDelay, 1, MaxWord),
            "a validated record holds a number the dialog refuses");
    // Ring counts must be within limits for all ranges, not just the one that `zoom` selects.
    for (const int32_t rings : settings.ringCount) {
        Require(Within(rings, 0, MaxRings), "a validated record holds a ring count past 99");
    }
    // The record's -1 for no selected range fails here: a validated command line must have settled
    // on one of the three.
    Require(Within(settings.zoom, 0, RangeCount - 1) && Within(settings.units, 0, 1),
            "a validated record holds no range or unit");
    Require(settings.startTime.IsValid() && settings.endTime.IsValid(),
            "a validated record holds an invalid date-time");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> arguments = Arguments(data, size);
    for (const std::string& argument : arguments) {
        if (const auto time = ParseIsoDateTime(argument)) {
            Require(time->IsValid(), "the ISO reader gave an invalid date-time");
            char text[32];
            // Writes the fields in a fixed form, such as "2001-03-07 12:00:00", which is 19
            // characters and the terminator for a four-digit year.
            std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time->GetYear(),
                          time->GetMonth(), time->GetDay(), time->GetHour(), time->GetMinute(),
                          time->GetSecond());
            const auto again = ParseIsoDateTime(text);
            Require(again.has_value() && *again == *time,
                    "an ISO date-time reads back differently");
        }
    }

    // The pointers lead into the strings of `arguments`, which must not change while they are in
    // use. No string contains a zero byte, so each is seen in full.
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    const ParsedCommandLine parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (parsed.outcome != ParseOutcome::Run) {
        Require(!parsed.text.empty(), "help or a refusal without text");
        return 0;
    }
    ExportSettings settings;
    // Fixed times replace the record's defaults, which come from the current clock, so the same
    // input takes the same path on each run.
    settings.startTime = COleDateTime(2001, 3, 7, 12, 0, 0);
    settings.endTime = settings.startTime;
    ExportOptions exportOptions;
    // Validation runs only if applying the options succeeded, so a half-filled record is never
    // judged.
    if (ApplyCliOptions(parsed.options, settings, exportOptions).Ok() &&
        ValidateCliSettings(settings).Ok()) {
        RequireDialogLimits(settings);
    }
    return 0;
}
