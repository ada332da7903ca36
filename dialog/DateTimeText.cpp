// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/DateTimeText.h"

namespace glint {

namespace {

// Turns date-times into edit text and back, leaving the locale to handle the single date and time
// forms. The zero date marks a value as a time alone: formatting drops that day, and parsing falls
// back to it when no other day is given. Parsed parts meet in Combine, which has COleDateTime
// check them.
constexpr CalendarDate ZeroDate{1899, 12, 30};
constexpr const char* Blanks = " \t\r\n\v\f";

bool IsZeroDate(const COleDateTime& value) {
    return value.GetYear() == ZeroDate.year && value.GetMonth() == ZeroDate.month &&
           value.GetDay() == ZeroDate.day;
}

// Fields that form no real date, such as 30 February, give nothing instead of an invalid value.
std::optional<COleDateTime> Combine(const CalendarDate& date, const ClockTime& time) {
    const COleDateTime value(date.year, date.month, date.day, time.hour, time.minute, time.second);
    if (!value.IsValid()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string FormatDateTimeText(const COleDateTime& value, const UserLocale& locale) {
    if (!value.IsValid()) {
        return {};
    }
    const ClockTime time{value.GetHour(), value.GetMinute(), value.GetSecond()};
    const std::string timeText = locale.FormatTime(time);
    // Tested before midnight, so that midnight on the zero date still shows a time.
    if (IsZeroDate(value)) {
        return timeText;
    }
    const std::string dateText =
        locale.FormatDate({value.GetYear(), value.GetMonth(), value.GetDay()});
    if (time.hour == 0 && time.minute == 0 && time.second == 0) {
        return dateText;
    }
    return dateText + ' ' + timeText;
}

std::optional<COleDateTime> ParseDateTimeText(const std::string& text, const UserLocale& locale,
                                              const COleDateTime& dayOfTimeAlone) {
    const size_t first = text.find_first_not_of(Blanks);
    if (first == std::string::npos) {
        return std::nullopt;
    }
    // A non-blank is known to exist here, so the second search succeeds. "  18:00 " has first 2
    // and last 6, which makes 5 characters.
    const std::string trimmed = text.substr(first, text.find_last_not_of(Blanks) + 1 - first);
    if (const auto date = locale.ParseDate(trimmed)) {
        return Combine(*date, {0, 0, 0});
    }
    if (const auto time = locale.ParseTime(trimmed)) {
        const CalendarDate day = dayOfTimeAlone.IsValid() ? CalendarDate{dayOfTimeAlone.GetYear(),
                                                                         dayOfTimeAlone.GetMonth(),
                                                                         dayOfTimeAlone.GetDay()}
                                                          : ZeroDate;
        return Combine(day, *time);
    }
    // A blank may stand inside a locale's date or time ("6:00:00 PM"), so every place where
    // the two could meet is tried.
    for (size_t split = trimmed.find_first_of(" T"); split != std::string::npos;
         split = trimmed.find_first_of(" T", split + 1)) {
        const auto date = locale.ParseDate(trimmed.substr(0, split));
        if (!date) {
            // A later blank may still complete the date, so a failed left part does not end the
            // search.
            continue;
        }
        // "2024-07-14 18:00:00" splits at index 10; the separator itself goes to neither side.
        if (const auto time = locale.ParseTime(trimmed.substr(split + 1))) {
            return Combine(*date, *time);
        }
    }
    return std::nullopt;
}

std::string DateTimeMessage(const UserLocale& locale) {
    // Neither midnight nor the zero date, so the example shows both parts.
    const COleDateTime example(2024, 7, 14, 18, 0, 0);
    return "Please enter a date and/or time.\nFor example: " + FormatDateTimeText(example, locale) +
           " or 2024-07-14 18:00:00.";
}

}  // namespace glint
