// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>

#include <QLocale>
#include <QString>

#include "engine/COleDateTime.h"

namespace glint {

// A date-time as its edit shows it, in the locale's short date and time formats (time with
// seconds, years with four digits): the date alone at midnight, the time alone on the zero date
// (30 December 1899), both otherwise, and an empty text for an invalid value.
QString FormatDateTimeText(const COleDateTime& value, const QLocale& locale);

// Reads a date, a time or both, in the locale's formats or in ISO 8601. A date alone means
// midnight, a time alone that time on 30 December 1899. Empty when the text is neither.
std::optional<COleDateTime> ParseDateTimeText(const QString& text, const QLocale& locale);

// "Please enter a date and/or time." and a line with an example in `locale` and in ISO 8601.
QString DateTimeMessage(const QLocale& locale);

}  // namespace glint
