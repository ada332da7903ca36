// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

#include "datetime/COleDateTime.h"

namespace glint {

// Reads a local date-time in ISO 8601 form: "2001-03-07", "2001-03-07 12:00",
// "2001-03-07T12:00" or either of those with ":SS". A date alone means midnight. Empty for any
// other text and for dates that do not exist (31 April, 25:00).
std::optional<COleDateTime> ParseIsoDateTime(const std::string& text);

// The accepted forms, for messages and help.
inline constexpr const char* IsoDateTimeForms =
    "2001-03-07 12:00:00, 2001-03-07T12:00 or 2001-03-07";

}  // namespace glint
