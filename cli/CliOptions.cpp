// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliOptions.h"

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "cli/CliChoices.h"
#include "cli/IsoDateTime.h"
#include "cli/PeriodText.h"
#include "export/CreateAnimation.h"
#include "exportsettings/ExportSettings.h"
#include "exportsettings/SettingsLimits.h"
#include "keystore/UserSettings.h"
#include "version/Version.h"

namespace glint {
namespace {

// Turns the command line into a ParsedCommandLine with CLI11, keeping values as typed.
// ParseCommandLine configures the parser, lets OptionTable register the options in help order,
// parses, and maps CLI11's exceptions to an outcome and a text. Callbacks write straight into the
// CliOptions being returned, while flags with a "--no-" form are settled in a separate pass after
// a successful parse. Limits and defaults serve only the help text here; checking the values is
// left to ApplyCliOptions.
constexpr const char* Description =
    "Exports the strike archive into an animated GIF without a window. It starts from the\n"
    "stored settings (those that the dialog glintreel and --save keep), or from the built-in\n"
    "defaults with --defaults, puts the options on top and checks every value with the\n"
    "dialog's limits. The defaults named below are the built-in ones; an option left out\n"
    "keeps the stored value.";

std::string Footer() {
    return "Exit status: 0 the file was written; 1 the export failed (the file could not be\n"
           "created or written, or --save could not store the settings); 2 bad usage or a\n"
           "refused value; 3 the file was written, but without the background map (a warning\n"
           "says why); 129, 130 or 143 stopped by SIGHUP, SIGINT (Ctrl+C) or SIGTERM, without\n"
           "leaving a partly written file.\n"
           "\n"
           "The current user's settings are kept in\n  " +
           UserSettingsPlace() + "\n";
}

constexpr int HelpColumnWidth = 34;
constexpr const char* NowDefault = " (default: now)";  // the current time when run

// A flag and its "--no-" form: the one given last counts.
struct FlagPair {
    // Both options belong to the CLI::App; they are kept only to be compared by address with the
    // parse order.
    CLI::Option* on;
    CLI::Option* off;
    // Stays empty when neither form was given, which later means that the stored value is kept.
    std::optional<bool>* target;
};

// The help's ranges and defaults come from the limits and the built-in settings.
std::string LimitText(const IntegerLimit& limit) {
    // WorkersOption's limit of 0 and 256, for example, gives "0..256".
    return std::to_string(limit.minimum) + ".." + std::to_string(limit.maximum);
}
std::string LimitText(const TextLimit& limit) {
    return "at most " + std::to_string(limit.maxBytes) + " bytes";
}
std::string DefaultText(int32_t value) {
    return " (default: " + std::to_string(value) + ")";
}
std::string DefaultText(const std::string& value, const std::string& whenEmpty = "none") {
    // An empty default would leave nothing to read after the colon, so a word stands in for it,
    // "none" unless the caller gives another.
    return " (default: " + (value.empty() ? whenEmpty : value) + ")";
}
std::string FlagDefault(bool isDefault) {
    // AddFlagPair calls this with opposite values for the two forms, so exactly one of them is
    // marked as the default.
    return isDefault ? " (default)" : "";
}
// Count is deduced from the array itself, so a plain pointer to names will not compile here.
template <size_t Count>
std::string Alternatives(const char* const (&names)[Count]) {
    std::string text;
    for (const char* name : names) {
        // The separator goes in front of each name but the first: UnitNames gives "mi|km".
        text += (text.empty() ? "" : "|") + std::string(name);
    }
    return text;
}

// The options in the order the help lists them, each setting its field of CliOptions.
class OptionTable {
public:
    OptionTable(CLI::App& parser, CliOptions& into) : app(parser), values(into) {}

    void AddFileAndPeriod() {
        const std::string dateHelp = std::string(IsoDateTimeForms) +
                                     " (midnight), now, today or yesterday (both at midnight)";
        Add("-o,--output", values.output, "FILE",
            "GIF file to write, " + LimitText(Limits.exportFile) +
                "; \".gif\" is added when the name has no extension; \"-\" writes to standard "
                "output" +
                DefaultText(defaults.exportFile));
        Add("--from", values.from, "DATETIME",
            "start of the period, local time: " + dateHelp + NowDefault);
        Add("--to", values.to, "DATETIME",
            std::string("end of the period, same forms") + NowDefault);
        // The parser accepts --last together with --from; ApplyLast refuses the pair.
        Add("--last", values.last, "DURATION",
            std::string("start the period this long before its end, e.g. ") + DurationForms +
                "; the period ends at --to, or now without it; not with --from");
        Add("--data-dir", values.dataDirectory, "DIR",
            "folder of the daily strike files, " + LimitText(Limits.dataDirectory) +
                "; end it with //year for a folder per year" +
                DefaultText(defaults.dataDirectory, "empty, the current folder"));
    }

    void AddMap() {
        // The limits and defaults of --map and --rings exist once per range. The help shows those
        // of the built-in default range, although the options apply to whichever range is in
        // force.
        const int zoom = defaults.zoom;
        // The alternatives are only shown as the value's type. CLI11 does not enforce them;
        // ApplyChoice does.
        Add("--range", values.range, Alternatives(RangeNames),
            "map range in miles (160, 320, 480 km)" + DefaultText(RangeNames[zoom]));
        Add("--map", values.map, "FILE",
            "background bitmap of the chosen range (640 x 480, 4-bit), " +
                LimitText(Limits.mapFile[zoom]) + "; empty for none" +
                DefaultText(defaults.mapFile[zoom]));
        Add("--rings", values.rings, "N",
            "range rings of the chosen range, " + LimitText(Limits.ringCount[zoom]) +
                DefaultText(defaults.ringCount[zoom]));
        AddFlagPair("crosshairs", "draw crosshairs at the map centre", "no crosshairs",
                    defaults.crosshairs == 1, values.crosshairs);
        AddFlagPair("label-rings", "write its distance at each ring", "no ring labels",
                    defaults.labelRings == 1, values.labelRings);
        Add("--units", values.units, Alternatives(UnitNames),
            "unit of the ring labels" + DefaultText(UnitNames[defaults.units]));
    }

    void AddAnimation() {
        Add("--persistence", values.persistence, "MIN",
            "minutes a strike stays on the map, " + LimitText(Limits.persistenceMinutes) +
                DefaultText(defaults.persistenceMinutes));
        Add("--rate", values.rate, "MIN_PER_SEC",
            "minutes of archive time per second of animation, " +
                LimitText(Limits.rateMinutesPerSecond) +
                DefaultText(defaults.rateMinutesPerSecond));
        Add("--frame-delay", values.frameDelay, "CS",
            "pause after every frame but the last, in 1/100 s, " + LimitText(Limits.frameDelay) +
                DefaultText(defaults.frameDelay));
        Add("--last-frame-delay", values.lastFrameDelay, "CS",
            "pause after the last frame, in 1/100 s, " + LimitText(Limits.lastFrameDelay) +
                DefaultText(defaults.lastFrameDelay));
        Add("--iterations", values.iterations, "N",
            "loop count, " + LimitText(Limits.iterations) +
                ": 0 loops for ever, -1 writes no loop instruction" +
                DefaultText(defaults.iterations));
        Add("--comment", values.comment, "TEXT",
            "comment written into the GIF, " + LimitText(Limits.commentText) +
                DefaultText(defaults.commentText));
        AddFlagPair("compact",
                    "small file: every frame after the first holds only the area that changed, "
                    "and frames that change nothing are merged; any GIF viewer shows the same "
                    "animation",
                    "every frame whole", defaults.compact == 1, values.compact);
        // Called at this point so that the help lists these options between --compact and
        // --workers.
        AddExtras();
        // The worker count is not part of ExportSettings, so its limit comes from WorkersOption
        // and its default from a fresh ExportOptions.
        Add("--workers", values.workers, "N",
            "threads composing frames, " + LimitText(WorkersOption.limit) + "; 0 is one per core" +
                DefaultText(ExportOptions{}.workers));
    }

    void AddExtras() {
        // The limit covers the class counts only; 0 is an extra value that ApplyCliOptions handles
        // on its own.
        Add("--age-classes", values.ageClasses, "N",
            "colour strikes by age in N classes over the persistence, newest yellow, older "
            "fading to dark red, with a legend; " +
                LimitText(Limits.ageClasses) + ", 0 for one colour" +
                DefaultText(defaults.ageClasses));
        AddFlagPair("statistics",
                    "write the strikes on the map, their rate over the last 10 minutes and the "
                    "nearest strike below the clock",
                    "no statistics", defaults.statistics == 1, values.statistics);
        AddFlagPair("activity-graph",
                    "draw the strikes per interval of the whole period at the foot of the panel, "
                    "with a cursor at each frame's time",
                    "no activity graph", defaults.activityGraph == 1, values.activityGraph);
    }

    void AddRun() {
        // The flags of this group have no "--no-" form, so they bind directly to plain bools that
        // stay false unless given.
        app.add_flag("--defaults", values.defaults,
                     "start from the built-in defaults; the stored settings are neither read nor "
                     "written unless --save is given too");
        app.add_flag("--save", values.save,
                     "store the resulting settings, as the dialog's Exit does, for the next run "
                     "and the dialog");
        app.add_flag("-q,--quiet", values.quiet, "no progress line");
    }

    // Of each flag and its "--no-" form, the one given last sets the option.
    void TakeTheLastOfEachFlagPair() const {
        // CLI11 lists an option here once for each time it was given, so later assignments
        // overwrite earlier ones: "--compact --no-compact" sets true, then false, and ends as
        // false. Options that take a value match no pair and are passed over.
        for (const CLI::Option* option : app.parse_order()) {
            for (const FlagPair& flag : flags) {
                if (option == flag.on || option == flag.off) {
                    *flag.target = option == flag.on;
                }
            }
        }
    }

private:
    // The callback runs only for an option that was given, so the target otherwise stays empty. It
    // captures the target by reference, so the CliOptions must outlive the parse. Taking the value
    // as a string keeps CLI11 from converting it, and refusals of a number or date get their
    // wording in CliSettings.cpp.
    void Add(const std::string& names, std::optional<std::string>& target, const std::string& type,
             const std::string& help) {
        app.add_option_function<std::string>(
               names, [&target](const std::string& value) { target = value; }, help)
            ->type_name(type);
    }

    void AddFlagPair(const std::string& name, const std::string& onHelp, const std::string& offHelp,
                     bool onByDefault, std::optional<bool>& target) {
        // Neither flag is bound to a variable: each would know only that it was given, not which
        // of the two came last. The pair is recorded for TakeTheLastOfEachFlagPair, without which
        // the target would never be set.
        flags.push_back(
            {app.add_flag("--" + name)->description(onHelp + FlagDefault(onByDefault)),
             app.add_flag("--no-" + name)->description(offHelp + FlagDefault(!onByDefault)),
             &target});
    }

    CLI::App& app;
    CliOptions& values;
    // Default-constructed, so the help names the built-in defaults even when the stored settings
    // differ.
    const ExportSettings defaults;
    std::vector<FlagPair> flags;
};

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    ParsedCommandLine parsed;
    CLI::App app(Description, ProgramName);
    app.footer(Footer());
    // A flag takes no value: "--crosshairs=0" would otherwise switch it on.
    app.option_defaults()
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
        ->disable_flag_override();
    app.get_formatter()->column_width(HelpColumnWidth);
    app.set_version_flag("--version", VersionText(ProgramName),
                         "print the version and the licence");
    // Has to follow option_defaults, because CLI11 copies those defaults into an option when it is
    // added; options registered earlier would miss the take-last policy. The table holds
    // references to `app` and `parsed.options`, and both outlive it.
    OptionTable options(app, parsed.options);
    options.AddFileAndPeriod();
    options.AddMap();
    options.AddAnimation();
    options.AddRun();

    // CLI11 reports help and version requests as exceptions derived from ParseError, so their
    // handlers must stand before the general one, or both requests would come out as Refused.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        parsed.outcome = ParseOutcome::Help;
        // Asked of the app here because the exception does not carry the full help; for the
        // version, the exception's own message is the text.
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
    // Reached only when parsing succeeded, so in the other outcomes the paired flags stay unset.
    // The outcome keeps its initial value, Run.
    options.TakeTheLastOfEachFlagPair();
    return parsed;
}

}  // namespace glint
