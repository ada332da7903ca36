// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliSettings.h"

#include <cstdint>
#include <optional>

#include "cli/CliChoices.h"
#include "cli/IsoDateTime.h"
#include "cli/PeriodText.h"
#include "exportsettings/SettingsLimits.h"
#include "text/ParseInteger.h"

namespace glint {
namespace {

// After the sign: longer texts are refused, as the dialog refuses them.
constexpr size_t MaxIntegerDigits = 18;

// The stored integers checked in one go, in the order the dialog validates them.
struct IntegerField {
    // Refers to one of the constants in CliChoices.h, which live as long as the program.
    const IntegerOption& option;
    // A pointer to member lets one loop in ValidateCliSettings read a different field for each
    // entry.
    int32_t ExportSettings::*field;
};
// Ring counts and age classes are missing because they need more than one limit check: the first
// has a limit per range, the second also allows 0.
const IntegerField IntegerFields[] = {
    {IterationsOption, &ExportSettings::iterations},
    {PersistenceOption, &ExportSettings::persistenceMinutes},
    {RateOption, &ExportSettings::rateMinutesPerSecond},
    {FrameDelayOption, &ExportSettings::frameDelay},
    {LastFrameDelayOption, &ExportSettings::lastFrameDelay},
};

// An optional sign and at most 18 decimal digits, nothing else.
std::optional<int64_t> ParseOptionInteger(const std::string& text) {
    const bool signGiven = !text.empty() && (text[0] == '-' || text[0] == '+');
    // A sign implies at least one character, so the subtraction cannot wrap. "-" with 18 digits
    // passes and 19 bare digits do not; 18 digits always fit an int64_t.
    if (text.size() - (signGiven ? 1 : 0) > MaxIntegerDigits) {
        return std::nullopt;
    }
    return ParseInteger(text);
}

std::string RangeMessage(const IntegerOption& option) {
    // For WorkersOption this reads "--workers must be an integer between 0 and 256".
    return std::string(option.name) + " must be an integer between " +
           std::to_string(option.limit.minimum) + " and " + std::to_string(option.limit.maximum);
}

std::string LengthMessage(const TextOption& option) {
    // The limit counts bytes, so a text with accented letters reaches it with fewer characters
    // than the number suggests.
    return std::string(option.name) + " must be at most " + std::to_string(option.limit.maxBytes) +
           " bytes (UTF-8)";
}

std::string AgeClassesMessage() {
    return RangeMessage(AgeClassesOption) + ", or 0 for one colour";
}

std::string RangeOptionMessage() {
    return "--range must be 100, 200 or 300";
}
std::string UnitsMessage() {
    return "--units must be mi or km";
}
std::string DateMessage(const std::string& option) {
    return option + " must be a date-time such as " + IsoDateTimeForms + ", or " + PeriodWords;
}
std::string DurationMessage() {
    return std::string("--last must be a duration such as ") + DurationForms;
}

std::string StoredRangeName(int zoom) {
    // The range must be a valid index into RangeNames; 1 gives "200 mi range".
    return std::string(RangeNames[zoom]) + " mi range";
}

// Reads an integer option into `field` when it was given and lies within the limit.
Status ApplyInteger(const std::optional<std::string>& text, const IntegerOption& option,
                    int32_t& field) {
    // An option left out is a success that leaves the field alone, so the stored value stays. The
    // other Apply functions follow the same rule.
    if (!text) {
        return {};
    }
    const std::optional<int64_t> value = ParseOptionInteger(*text);
    // Compared as a 64-bit value, before narrowing: 4294967297 is refused here, whereas cast first
    // it would become 1.
    if (!value || *value < option.limit.minimum || *value > option.limit.maximum) {
        return Failure(RangeMessage(option));
    }
    field = static_cast<int32_t>(*value);
    return {};
}

Status ApplyText(const std::optional<std::string>& text, const TextOption& option,
                 std::string& field) {
    if (!text) {
        return {};
    }
    // Only the length is checked. An empty text passes and clears the field, which is how --map is
    // told to use no map.
    if (text->size() > option.limit.maxBytes) {
        return Failure(LengthMessage(option));
    }
    field = *text;
    return {};
}

Status ApplyDate(const std::optional<std::string>& text, const char* option,
                 const COleDateTime& now, COleDateTime& field) {
    if (!text) {
        return {};
    }
    // The caller passes the same `now` for --from and --to, so relative words in both refer to one
    // moment.
    const std::optional<COleDateTime> value = ParsePeriodPoint(*text, now);
    if (!value) {
        return Failure(DateMessage(option));
    }
    field = *value;
    return {};
}

Status ApplyChoice(const std::optional<std::string>& text, const char* const* names, int count,
                   const std::string& message, int32_t& field) {
    if (!text) {
        return {};
    }
    // The position of the name is the stored value, so "300" sets the range to 2. The match is
    // exact, and "KM" is refused.
    for (int i = 0; i < count; ++i) {
        if (*text == names[i]) {
            field = i;
            return {};
        }
    }
    return Failure(message);
}

bool InRange(int32_t value, int minimum, int maximum) {
    return value >= minimum && value <= maximum;
}
bool Within(int32_t value, const IntegerLimit& limit) {
    return InRange(value, limit.minimum, limit.maximum);
}

// The start DURATION before the end: --to, or now without it ("the last six hours" of a cron
// job mean the hours up to now, whatever end the dialog stored).
Status ApplyLast(const CliOptions& options, const COleDateTime& now, ExportSettings& settings) {
    if (!options.last) {
        return {};
    }
    // Tested before the duration is read, so the conflict is reported even when the duration is
    // malformed as well.
    if (options.from) {
        return Failure("--last and --from cannot be given together: --last sets the start");
    }
    const std::optional<COleDateTimeSpan> length = ParseDuration(*options.last);
    if (!length) {
        return Failure(DurationMessage());
    }
    // With --to given, ApplyDate has already put it into endTime, so this function must run after
    // that step.
    if (!options.to) {
        settings.endTime = now;
    }
    // The end can be invalid when --to was refused and an invalid stored end remained. The start
    // is then left as it is, and the refusal of --to is the error reported.
    if (settings.endTime.IsValid()) {
        // With an end of 12:00 and a length of six hours, the start becomes 06:00 the same day. A
        // result outside COleDateTime's range shows up as an invalid status, tested next.
        settings.startTime = settings.endTime - *length;
        if (!settings.startTime.IsValid()) {
            return Failure("--last reaches back beyond the year 0");
        }
    }
    return {};
}

}  // namespace

// Works on `settings` in place and does not stop at a refused value, so after a failure the record
// may hold some of the new values and should not be used.
Status ApplyCliOptions(const CliOptions& options, ExportSettings& settings,
                       ExportOptions& exportOptions, const COleDateTime& now) {
    Status error;
    // Keeps the first failure and drops later ones. The argument is evaluated before the call, so
    // each step still runs; the order of the steps decides which message the user sees when
    // several values are wrong.
    const auto step = [&error](Status result) {
        if (error.Ok()) {
            error = std::move(result);
        }
    };
    step(ApplyText(options.comment, CommentOption, settings.commentText));
    step(ApplyText(options.dataDirectory, DataDirOption, settings.dataDirectory));
    // "-" means standard output and must not replace the stored file name. An absent option also
    // differs from "-", and ApplyText then does nothing.
    if (options.output != StandardOutputName) {
        step(ApplyText(options.output, OutputOption, settings.exportFile));
    }
    step(ApplyInteger(options.iterations, IterationsOption, settings.iterations));
    step(ApplyInteger(options.persistence, PersistenceOption, settings.persistenceMinutes));
    step(ApplyInteger(options.rate, RateOption, settings.rateMinutesPerSecond));
    // Has to precede the map and ring options, which use the resulting range as their index.
    step(ApplyChoice(options.range, RangeNames, RangeCount, RangeOptionMessage(), settings.zoom));
    step(ApplyDate(options.from, "--from", now, settings.startTime));
    step(ApplyDate(options.to, "--to", now, settings.endTime));
    // Follows both dates, since it counts back from the end that --to may just have set.
    step(ApplyLast(options, now, settings));
    step(ApplyInteger(options.frameDelay, FrameDelayOption, settings.frameDelay));
    step(ApplyInteger(options.lastFrameDelay, LastFrameDelayOption, settings.lastFrameDelay));
    if (!options.map && !options.rings) {
        // Nothing to set for the range in force (which may be a stored invalid one).
    } else if (!InRange(settings.zoom, 0, RangeCount - 1)) {
        // A stored range outside the three has no map or ring count to set.
        step(Failure(RangeOptionMessage() + " (the stored range is invalid)"));
    } else {
        // A safe index only because of the check above. "--range 200 --map FILE" sets mapFile[1]
        // and leaves the maps of the other two ranges alone.
        const int zoom = settings.zoom;
        step(ApplyText(options.map, MapOptions[zoom], settings.mapFile[zoom]));
        step(ApplyInteger(options.rings, RingsOptions[zoom], settings.ringCount[zoom]));
    }
    // Like the dialog's check boxes, a stored value other than 1 reads as off.
    settings.crosshairs = options.crosshairs ? *options.crosshairs : settings.crosshairs == 1;
    // The assignment also happens without the option, so a stored 2 is rewritten as 0 in the
    // record.
    settings.labelRings = options.labelRings ? *options.labelRings : settings.labelRings == 1;
    settings.compact = options.compact ? *options.compact : settings.compact == 1;
    step(ApplyChoice(options.units, UnitNames, 2, UnitsMessage(), settings.units));
    step(ApplyInteger(options.workers, WorkersOption, exportOptions.workers));
    if (options.ageClasses) {
        // Only the exact text "0" takes this path; "+0" goes through the limit check like other
        // numbers.
        if (*options.ageClasses == "0") {
            settings.ageClasses = 0;
        } else if (!ApplyInteger(options.ageClasses, AgeClassesOption, settings.ageClasses).Ok()) {
            // Replaces the message of ApplyInteger, which would not mention that 0 is allowed.
            step(Failure(AgeClassesMessage()));
        }
    }
    settings.statistics = options.statistics ? *options.statistics : settings.statistics == 1;
    settings.activityGraph =
        options.activityGraph ? *options.activityGraph : settings.activityGraph == 1;
    return error;
}

// Meant to run after ApplyCliOptions. It changes nothing and returns at the first value refused,
// so the order of the checks decides which message appears.
Status ValidateCliSettings(const ExportSettings& settings) {
    // Values given as options were checked when applied, so what fails here normally came from the
    // store. The messages say so, since the user may never have typed the option they name.
    const std::string stored = " (the stored ";
    if (settings.commentText.size() > Limits.commentText.maxBytes) {
        return Failure(LengthMessage(CommentOption) + stored + "comment is longer)");
    }
    if (settings.dataDirectory.size() > Limits.dataDirectory.maxBytes) {
        return Failure(LengthMessage(DataDirOption) + stored + "folder is longer)");
    }
    if (settings.exportFile.size() > Limits.exportFile.maxBytes) {
        return Failure(LengthMessage(OutputOption) + stored + "export file is longer)");
    }
    // Covers the maps of all three ranges, not just the one in force, so an overlong map of an
    // unused range is refused too.
    for (int zoom = 0; zoom < RangeCount; ++zoom) {
        if (settings.mapFile[zoom].size() > Limits.mapFile[zoom].maxBytes) {
            return Failure(LengthMessage(MapOptions[zoom]) + stored + "map of the " +
                           StoredRangeName(zoom) + " is longer)");
        }
    }
    for (const IntegerField& check : IntegerFields) {
        const int32_t value = settings.*check.field;
        if (!Within(value, check.option.limit)) {
            return Failure(RangeMessage(check.option) + stored + "value is " +
                           std::to_string(value) + ")");
        }
    }
    // The loops above and below count through the ranges themselves, so an invalid stored range is
    // never used as an index.
    if (!InRange(settings.zoom, 0, RangeCount - 1)) {
        return Failure(RangeOptionMessage() + stored + "range is invalid)");
    }
    if (!settings.startTime.IsValid()) {
        return Failure(DateMessage("--from") + stored + "start is invalid)");
    }
    if (!settings.endTime.IsValid()) {
        return Failure(DateMessage("--to") + stored + "end is invalid)");
    }
    for (int zoom = 0; zoom < RangeCount; ++zoom) {
        const int32_t rings = settings.ringCount[zoom];
        // Each ring count is held against the limit of its own range, and the message names that
        // range because --rings alone would not tell which one is meant.
        if (!Within(rings, Limits.ringCount[zoom])) {
            return Failure(RangeMessage(RingsOptions[zoom]) + stored + "value for the " +
                           StoredRangeName(zoom) + " is " + std::to_string(rings) + ")");
        }
    }
    // The two values are the indexes of UnitNames: 0 for mi, 1 for km.
    if (!InRange(settings.units, 0, 1)) {
        return Failure(UnitsMessage() + stored + "unit is invalid)");
    }
    // 0 switches age colours off and is accepted before the limit is consulted.
    if (settings.ageClasses != 0 && !Within(settings.ageClasses, Limits.ageClasses)) {
        return Failure(AgeClassesMessage() + stored + "value is " +
                       std::to_string(settings.ageClasses) + ")");
    }
    // The on/off fields are not checked, because ApplyCliOptions has already reduced them to 0 or
    // 1.
    return {};
}

}  // namespace glint
