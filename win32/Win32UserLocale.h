// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "dialog/UserLocale.h"

namespace glint {

// The user's default locale of Windows: its short date (with a four-digit year) and its time
// with seconds, read back in the same forms (the fields in the order of the short date, any
// separators, a two-digit year too; the time with or without seconds, with the locale's AM
// and PM), and ISO 8601. Sizes as Explorer shows them.
class Win32UserLocale : public UserLocale {
public:
    std::string FormatDate(const CalendarDate& date) const override;
    std::string FormatTime(const ClockTime& time) const override;
    std::optional<CalendarDate> ParseDate(const std::string& text) const override;
    std::optional<ClockTime> ParseTime(const std::string& text) const override;
    std::string FormatByteSize(uint64_t bytes) const override;
};

}  // namespace glint
