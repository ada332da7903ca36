// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

#include "datetime/COleDateTime.h"
#include "dialog/UserLocale.h"

namespace glint {

// A date-time as its edit shows it, in the locale's short date and time: the date alone at
// midnight, the time alone on the zero date (30 December 1899), both otherwise, and an empty
// text for an invalid value.
std::string FormatDateTimeText(const COleDateTime& value, const UserLocale& locale);

// Reads a date, a time or both (joined by a blank or "T"), in the locale's forms or in
// ISO 8601, with blanks around. A date alone means midnight, a time alone that time on the
// date of `dayOfTimeAlone` (30 December 1899 when it is invalid or not given). Nothing when
// the text is neither.
std::optional<COleDateTime> ParseDateTimeText(
    const std::string& text, const UserLocale& locale,
    const COleDateTime& dayOfTimeAlone = COleDateTime::Invalid());

// "Please enter a date and/or time." and a line with an example in `locale` and in ISO 8601.
std::string DateTimeMessage(const UserLocale& locale);

}  // namespace glint
