// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliSettings.h"

#include <cctype>
#include <cstdint>
#include <optional>

#include "cli/IsoDateTime.h"
#include "cli/PeriodText.h"

namespace glint {
namespace {

constexpr int MaxWorkers = 256;
constexpr size_t MaxIntegerDigits = 18;  // fits an int64 without overflow

const char* const RangeNames[RangeCount] = {"100", "200", "300"};
const char* const UnitNames[] = {"mi", "km"};

struct IntegerField {
    const char* option;
    int32_t ExportSettings::*field;
    int minimum;
    int maximum;
};

// In the order the dialog validates them.
const IntegerField IntegerFields[] = {
    {"--iterations", &ExportSettings::iterations, -1, MaxCount},
    {"--persistence", &ExportSettings::persistenceMinutes, 0, MaxCount},
    {"--rate", &ExportSettings::rateMinutesPerSecond, 1, MaxCount},
    {"--frame-delay", &ExportSettings::frameDelay, 1, MaxCount},
    {"--last-frame-delay", &ExportSettings::lastFrameDelay, 1, MaxCount},
};

// An optional sign and decimal digits, nothing else.
std::optional<int64_t> ParseInteger(const std::string& text) {
    size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos == text.size() || text.size() - pos > MaxIntegerDigits) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        if (!std::isdigit(static_cast<unsigned char>(text[pos]))) {
            return std::nullopt;
        }
        value = value * 10 + (text[pos] - '0');
    }
    return negative ? -value : value;
}

std::string RangeMessage(const std::string& option, int minimum, int maximum) {
    return option + " must be an integer between " + std::to_string(minimum) + " and " +
           std::to_string(maximum);
}

std::string LengthMessage(const std::string& option, size_t maximum) {
    return option + " must be at most " + std::to_string(maximum) + " bytes (UTF-8)";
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
    return std::string(RangeNames[zoom]) + " mi range";
}

// Reads an integer option into `field` when it was given and lies within the limits.
std::string ApplyInteger(const std::optional<std::string>& text, const char* option, int minimum,
                         int maximum, int32_t& field) {
    if (!text) {
        return {};
    }
    const std::optional<int64_t> value = ParseInteger(*text);
    if (!value || *value < minimum || *value > maximum) {
        return RangeMessage(option, minimum, maximum);
    }
    field = static_cast<int32_t>(*value);
    return {};
}

std::string ApplyText(const std::optional<std::string>& text, const char* option, size_t maximum,
                      std::string& field) {
    if (!text) {
        return {};
    }
    if (text->size() > maximum) {
        return LengthMessage(option, maximum);
    }
    field = *text;
    return {};
}

std::string ApplyDate(const std::optional<std::string>& text, const char* option,
                      const COleDateTime& now, COleDateTime& field) {
    if (!text) {
        return {};
    }
    const std::optional<COleDateTime> value = ParsePeriodPoint(*text, now);
    if (!value) {
        return DateMessage(option);
    }
    field = *value;
    return {};
}

std::string ApplyChoice(const std::optional<std::string>& text, const char* const* names, int count,
                        const std::string& message, int32_t& field) {
    if (!text) {
        return {};
    }
    for (int i = 0; i < count; ++i) {
        if (*text == names[i]) {
            field = i;
            return {};
        }
    }
    return message;
}

bool InRange(int32_t value, int minimum, int maximum) {
    return value >= minimum && value <= maximum;
}

// The start DURATION before the end: --to, or now without it ("the last six hours" of a cron
// job mean the hours up to now, whatever end the dialog stored).
std::string ApplyLast(const CliOptions& options, const COleDateTime& now,
                      ExportSettings& settings) {
    if (!options.last) {
        return {};
    }
    if (options.from) {
        return "--last and --from cannot be given together: --last sets the start";
    }
    const std::optional<COleDateTimeSpan> length = ParseDuration(*options.last);
    if (!length) {
        return DurationMessage();
    }
    if (!options.to) {
        settings.endTime = now;
    }
    if (settings.endTime.IsValid()) {
        settings.startTime = settings.endTime - *length;
        if (!settings.startTime.IsValid()) {
            return "--last reaches back beyond the year 0";
        }
    }
    return {};
}

}  // namespace

std::string ApplyCliOptions(const CliOptions& options, ExportSettings& settings,
                            ExportOptions& exportOptions, const COleDateTime& now) {
    std::string error;
    const auto step = [&error](std::string result) {
        if (error.empty()) {
            error = std::move(result);
        }
    };
    step(ApplyText(options.comment, "--comment", MaxCommentLength, settings.commentText));
    step(ApplyText(options.dataDirectory, "--data-dir", MaxPathLength, settings.dataDirectory));
    if (options.output != StandardOutputName) {
        step(ApplyText(options.output, "--output", MaxPathLength, settings.exportFile));
    }
    step(ApplyInteger(options.iterations, "--iterations", -1, MaxCount, settings.iterations));
    step(ApplyInteger(options.persistence, "--persistence", 0, MaxCount,
                      settings.persistenceMinutes));
    step(ApplyInteger(options.rate, "--rate", 1, MaxCount, settings.rateMinutesPerSecond));
    step(ApplyChoice(options.range, RangeNames, RangeCount, RangeOptionMessage(), settings.zoom));
    step(ApplyDate(options.from, "--from", now, settings.startTime));
    step(ApplyDate(options.to, "--to", now, settings.endTime));
    step(ApplyLast(options, now, settings));
    step(ApplyInteger(options.frameDelay, "--frame-delay", 1, MaxCount, settings.frameDelay));
    step(ApplyInteger(options.lastFrameDelay, "--last-frame-delay", 1, MaxCount,
                      settings.lastFrameDelay));
    if (!options.map && !options.rings) {
        // Nothing to set for the range in force (which may be a stored invalid one).
    } else if (!InRange(settings.zoom, 0, RangeCount - 1)) {
        // A stored range outside the three has no map or ring count to set.
        step(RangeOptionMessage() + " (the stored range is invalid)");
    } else {
        const int zoom = settings.zoom;
        step(ApplyText(options.map, "--map", MaxPathLength, settings.mapFile[zoom]));
        step(ApplyInteger(options.rings, "--rings", 0, MaxRingCount, settings.ringCount[zoom]));
    }
    // Like the dialog's check boxes, a stored value other than 1 reads as off.
    settings.crosshairs = options.crosshairs ? *options.crosshairs : settings.crosshairs == 1;
    settings.labelRings = options.labelRings ? *options.labelRings : settings.labelRings == 1;
    settings.compact = options.compact ? *options.compact : settings.compact == 1;
    step(ApplyChoice(options.units, UnitNames, 2, UnitsMessage(), settings.units));
    step(ApplyInteger(options.workers, "--workers", 0, MaxWorkers, exportOptions.workers));
    return error;
}

std::string ValidateCliSettings(const ExportSettings& settings) {
    const std::string stored = " (the stored ";
    if (settings.commentText.size() > MaxCommentLength) {
        return LengthMessage("--comment", MaxCommentLength) + stored + "comment is longer)";
    }
    if (settings.dataDirectory.size() > MaxPathLength) {
        return LengthMessage("--data-dir", MaxPathLength) + stored + "folder is longer)";
    }
    if (settings.exportFile.size() > MaxPathLength) {
        return LengthMessage("--output", MaxPathLength) + stored + "export file is longer)";
    }
    for (int zoom = 0; zoom < RangeCount; ++zoom) {
        if (settings.mapFile[zoom].size() > MaxPathLength) {
            return LengthMessage("--map", MaxPathLength) + stored + "map of the " +
                   StoredRangeName(zoom) + " is longer)";
        }
    }
    for (const IntegerField& check : IntegerFields) {
        const int32_t value = settings.*check.field;
        if (!InRange(value, check.minimum, check.maximum)) {
            return RangeMessage(check.option, check.minimum, check.maximum) + stored + "value is " +
                   std::to_string(value) + ")";
        }
    }
    if (!InRange(settings.zoom, 0, RangeCount - 1)) {
        return RangeOptionMessage() + stored + "range is invalid)";
    }
    if (!settings.startTime.IsValid()) {
        return DateMessage("--from") + stored + "start is invalid)";
    }
    if (!settings.endTime.IsValid()) {
        return DateMessage("--to") + stored + "end is invalid)";
    }
    for (int zoom = 0; zoom < RangeCount; ++zoom) {
        const int32_t rings = settings.ringCount[zoom];
        if (!InRange(rings, 0, MaxRingCount)) {
            return RangeMessage("--rings", 0, MaxRingCount) + stored + "value for the " +
                   StoredRangeName(zoom) + " is " + std::to_string(rings) + ")";
        }
    }
    if (!InRange(settings.units, 0, 1)) {
        return UnitsMessage() + stored + "unit is invalid)";
    }
    return {};
}

}  // namespace glint
