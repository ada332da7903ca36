// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace glint {

struct CalendarDate {
    int year, month, day;
};

struct ClockTime {
    int hour, minute, second;
};

// The user's language and country as the dialog shows and reads dates, times and sizes. Each
// window toolkit implements it once; DateTimeText builds the dialog's rules on it.
class UserLocale {
public:
    virtual ~UserLocale() = default;
    // The short date with a four-digit year ("14.07.2024", "7/14/2024").
    virtual std::string FormatDate(const CalendarDate& date) const = 0;
    // The short time with seconds ("18:00:00", "6:00:00 PM").
    virtual std::string FormatTime(const ClockTime& time) const = 0;
    // A date in the short forms (a two-digit year too) or as 2024-07-14; nothing for any other
    // text or a day that does not exist.
    virtual std::optional<CalendarDate> ParseDate(const std::string& text) const = 0;
    // A time in the short forms, with or without seconds, or as 18:00:00 or 18:00.
    virtual std::optional<ClockTime> ParseTime(const std::string& text) const = 0;
    // A file size as the user reads it ("1.02 MiB", "1,02 MiB").
    virtual std::string FormatByteSize(uint64_t bytes) const = 0;
};

}  // namespace glint
