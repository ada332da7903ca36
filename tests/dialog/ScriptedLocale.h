// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "dialog/UserLocale.h"

namespace glint::test {

// A locale written out by hand, like the German one: dates as 14.07.2024 (read also as
// 14.7.24, a two-digit year in 2000-2099), times as 18:05:09 (read also as 18:05), sizes in
// plain bytes ("1234 bytes"). ISO dates 2024-07-14 are read too.
class ScriptedLocale : public UserLocale {
public:
    std::string FormatDate(const CalendarDate& date) const override;
    std::string FormatTime(const ClockTime& time) const override;
    std::optional<CalendarDate> ParseDate(const std::string& text) const override;
    std::optional<ClockTime> ParseTime(const std::string& text) const override;
    std::string FormatByteSize(uint64_t bytes) const override;
};

}  // namespace glint::test
