// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/dialog/ScriptedLocale.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "datetime/COleDateTime.h"

namespace glint::test {

namespace {

// The numbers of `text` between the separator `separator`, each of 1 to 4 digits.
std::vector<int> Numbers(std::string_view text, char separator) {
    std::vector<int> numbers;
    int value = 0;
    int digits = 0;
    for (const char c : text) {
        // A fifth digit fails this test and ends in the last branch, so "12345" is rejected and a
        // value never exceeds 9999.
        if (c >= '0' && c <= '9' && digits < 4) {
            value = value * 10 + (c - '0');
            ++digits;
        } else if (c == separator && digits > 0) {
            // Reached only after at least one digit; a leading or doubled separator, as in "1..2",
            // makes the whole text invalid.
            numbers.push_back(value);
            value = 0;
            digits = 0;
        } else {
            return {};
        }
    }
    // Catches an empty text and a trailing separator, as in "14.07.".
    if (digits == 0) {
        return {};
    }
    numbers.push_back(value);
    return numbers;
}

std::optional<CalendarDate> ExistingDate(int year, int month, int day) {
    // Midnight is used just to complete the value; a date such as 30 February is not valid and
    // gives nullopt.
    if (!COleDateTime(year, month, day, 0, 0, 0).IsValid()) {
        return std::nullopt;
    }
    return CalendarDate{year, month, day};
}

}  // namespace

std::string ScriptedLocale::FormatDate(const CalendarDate& date) const {
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day, date.month, date.year);
    return text;
}

std::string ScriptedLocale::FormatTime(const ClockTime& time) const {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour, time.minute, time.second);
    return text;
}

std::optional<CalendarDate> ScriptedLocale::ParseDate(const std::string& text) const {
    // The length of 10 demands full padding: "2024-7-14" has 9 characters, falls through, and then
    // fails at the '.' parse because of its dashes.
    if (const std::vector<int> iso = Numbers(text, '-'); iso.size() == 3 && text.size() == 10) {
        return ExistingDate(iso[0], iso[1], iso[2]);
    }
    const std::vector<int> parts = Numbers(text, '.');
    if (parts.size() != 3) {
        return std::nullopt;
    }
    // Counts the characters after the last dot: "14.7.24" has 7 - 4 - 1 = 2, so 24 becomes 2024,
    // while a four-digit year is taken as written.
    const bool twoDigitYear = text.size() - text.rfind('.') - 1 == 2;
    return ExistingDate(twoDigitYear ? 2000 + parts[2] : parts[2], parts[1], parts[0]);
}

std::optional<ClockTime> ScriptedLocale::ParseTime(const std::string& text) const {
    const std::vector<int> parts = Numbers(text, ':');
    // The size is tested first, so the indexing that follows stays within the vector. Numbers
    // yields no negative values, so upper limits are enough.
    if (parts.size() < 2 || parts.size() > 3 || parts[0] > 23 || parts[1] > 59 ||
        (parts.size() == 3 && parts[2] > 59)) {
        return std::nullopt;
    }
    return ClockTime{parts[0], parts[1], parts.size() == 3 ? parts[2] : 0};
}

std::string ScriptedLocale::FormatByteSize(uint64_t bytes) const {
    return std::to_string(bytes) + " bytes";
}

}  // namespace glint::test
