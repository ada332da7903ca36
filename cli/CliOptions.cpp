// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliOptions.h"

#include <CLI/CLI.hpp>

#include "cli/IsoDateTime.h"
#include "cli/PeriodText.h"
#include "version/Version.h"

namespace glint {
namespace {

constexpr const char* Description =
    "Exports the strike archive into an animated GIF without the dialog. It starts from the\n"
    "settings the dialog stored (or the built-in defaults with --defaults), applies the options\n"
    "on top and checks every value with the dialog's limits. The defaults named below are the\n"
    "built-in ones; an option left out keeps the stored value.";

constexpr const char* Footer =
    "Exit status: 0 the file was written; 1 the export failed (the file could not be created or\n"
    "written, or --save could not store the settings); 2 bad usage or a refused value.";

// A flag and its "--no-" form: the one given last counts.
struct FlagPair {
    CLI::Option* on;
    CLI::Option* off;
    std::optional<bool>* target;
};

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    ParsedCommandLine parsed;
    CliOptions& o = parsed.options;

    CLI::App app(Description, ProgramName);
    app.footer(Footer);
    // A flag takes no value: "--crosshairs=0" would otherwise switch it on.
    app.option_defaults()
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
        ->disable_flag_override();
    app.get_formatter()->column_width(34);
    app.set_version_flag("--version", VersionText(ProgramName),
                         "print the version and the licence");

    const auto add = [&app](const std::string& names, std::optional<std::string>& target,
                            const std::string& type, const std::string& help) {
        app.add_option_function<std::string>(
               names, [&target](const std::string& value) { target = value; }, help)
            ->type_name(type);
    };
    const std::string dateHelp =
        std::string(IsoDateTimeForms) + " (midnight), now, today or yesterday (both at midnight)";
    add("-o,--output", o.output, "FILE",
        "GIF file to write, at most 256 bytes; \".gif\" is added when the name has no "
        "extension; \"-\" writes to standard output (default: none)");
    add("--from", o.from, "DATETIME",
        "start of the period, local time: " + dateHelp + " (default: now)");
    add("--to", o.to, "DATETIME", "end of the period, same forms (default: now)");
    add("--last", o.last, "DURATION",
        std::string("start the period this long before its end, e.g. ") + DurationForms +
            "; the period ends at --to, or now without it; not with --from");
    add("--data-dir", o.dataDirectory, "DIR",
        "folder of the daily strike files, at most 256 bytes; end it with //year for a "
        "folder per year (default: empty, the current folder)");
    add("--range", o.range, "100|200|300", "map range in miles (160, 320, 480 km) (default: 100)");
    add("--map", o.map, "FILE",
        "background bitmap of the chosen range (640 x 480, 4-bit), at most 256 bytes; "
        "empty for none (default: none)");
    add("--rings", o.rings, "N", "range rings of the chosen range, 0..99 (default: 0)");

    std::vector<FlagPair> flags;
    flags.push_back({app.add_flag("--crosshairs")->description("draw crosshairs at the map centre"),
                     app.add_flag("--no-crosshairs")->description("no crosshairs (default)"),
                     &o.crosshairs});
    flags.push_back({app.add_flag("--label-rings")->description("write its distance at each ring"),
                     app.add_flag("--no-label-rings")->description("no ring labels (default)"),
                     &o.labelRings});

    add("--units", o.units, "mi|km", "unit of the ring labels (default: mi)");
    add("--persistence", o.persistence, "MIN",
        "minutes a strike stays on the map, 0..65535 (default: 60)");
    add("--rate", o.rate, "MIN_PER_SEC",
        "minutes of archive time per second of animation, 1..65535 (default: 60)");
    add("--frame-delay", o.frameDelay, "CS",
        "pause after every frame but the last, in 1/100 s, 1..65535 (default: 100)");
    add("--last-frame-delay", o.lastFrameDelay, "CS",
        "pause after the last frame, in 1/100 s, 1..65535 (default: 150)");
    add("--iterations", o.iterations, "N",
        "loop count, -1..65535: 0 loops for ever, -1 writes no loop instruction (default: 0)");
    add("--comment", o.comment, "TEXT",
        "comment written into the GIF, at most 255 bytes (default: none)");
    flags.push_back(
        {app.add_flag("--compact")
             ->description("small file: every frame after the first holds only the area that "
                           "changed, and frames that change nothing are merged; any GIF viewer "
                           "shows the same animation"),
         app.add_flag("--no-compact")->description("every frame whole (default)"), &o.compact});
    add("--workers", o.workers, "N",
        "threads composing frames, 0..256; 0 is one per core (default: 0)");
    app.add_flag("--defaults", o.defaults,
                 "start from the built-in defaults; the stored settings are neither read nor "
                 "written unless --save is given too");
    app.add_flag("--save", o.save,
                 "store the resulting settings, as the dialog's Exit does, for the next run and "
                 "the dialog");
    app.add_flag("-q,--quiet", o.quiet, "no progress line");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        parsed.outcome = ParseOutcome::Help;
        parsed.text = app.help();
        return parsed;
    } catch (const CLI::CallForVersion& version) {
        parsed.outcome = ParseOutcome::Version;
        parsed.text = version.what();
        return parsed;
    } catch (const CLI::ParseError& error) {
        parsed.outcome = ParseOutcome::Refused;
        parsed.text = error.what();
        return parsed;
    }
    for (const CLI::Option* option : app.parse_order()) {
        for (const FlagPair& flag : flags) {
            if (option == flag.on || option == flag.off) {
                *flag.target = option == flag.on;
            }
        }
    }
    return parsed;
}

}  // namespace glint
