// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

#include "datetime/COleDateTime.h"

namespace glint {

// A start or end of the period: an ISO 8601 local date-time (see IsoDateTime.h), "now",
// "today" (local midnight) or "yesterday" (the midnight before). Empty for anything else.
std::optional<COleDateTime> ParsePeriodPoint(const std::string& text, const COleDateTime& now);

// A length of time such as "6h", "90m", "2d" or "1d12h": whole days, hours and minutes, in that
// order, each at most once and of at most six digits. Empty for anything else.
std::optional<COleDateTimeSpan> ParseDuration(const std::string& text);

// The accepted forms, for messages and help.
inline constexpr const char* PeriodWords = "now, today or yesterday";
inline constexpr const char* DurationForms = "6h, 90m, 2d or 1d12h (d days, h hours, m minutes)";

}  // namespace glint
