// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PeriodText.h"

#include <cctype>

#include "cli/IsoDateTime.h"

namespace glint {
namespace {

// Turns the text given for a period into a point in time or a length. Points are the words below
// or, failing those, an ISO date-time; the words are resolved against the caller's time, not a
// clock read here. Lengths are scanned as pairs of a number and a unit letter.
constexpr size_t MaxDurationDigits = 6;
constexpr char DurationUnits[] = {'d', 'h', 'm'};

COleDateTime Midnight(const COleDateTime& time) {
    return COleDateTime(time.GetYear(), time.GetMonth(), time.GetDay(), 0, 0, 0);
}

}  // namespace

std::optional<COleDateTime> ParsePeriodPoint(const std::string& text, const COleDateTime& now) {
    if (text == "now") {
        return now;
    }
    if (text == "today") {
        return Midnight(now);
    }
    if (text == "yesterday") {
        return Midnight(Midnight(now) - COleDateTimeSpan(1, 0, 0, 0));
    }
    return ParseIsoDateTime(text);
}

std::optional<COleDateTimeSpan> ParseDuration(const std::string& text) {
    long long amounts[3] = {0, 0, 0};  // days, hours, minutes
    size_t unit = 0;                   // the first unit still allowed
    size_t pos = 0;
    if (text.empty()) {
        return std::nullopt;
    }
    while (pos < text.size()) {
        const size_t start = pos;
        long long amount = 0;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
            amount = amount * 10 + (text[pos] - '0');
            ++pos;
        }
        // Refuses a unit without a number ("h"), more than six digits, and a number without a unit
        // ("90").
        if (pos == start || pos - start > MaxDurationDigits || pos == text.size()) {
            return std::nullopt;
        }
        // The search only moves forward, which enforces order and uniqueness: in "12h1d" the h
        // leaves unit at 2, so the d is never found.
        while (unit < sizeof DurationUnits && DurationUnits[unit] != text[pos]) {
            ++unit;
        }
        if (unit == sizeof DurationUnits) {
            return std::nullopt;
        }
        amounts[unit++] = amount;
        ++pos;
    }
    return COleDateTimeSpan(amounts[0], static_cast<int>(amounts[1]), static_cast<int>(amounts[2]),
                            0);
}

}  // namespace glint
