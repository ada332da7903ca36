// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>

#include <QString>

namespace glint {

// Reads an integer as an edit holds it: of its first 31 characters, blanks and tabs around an
// optional sign and decimal digits, nothing else. A zero with a sign in front is refused.
// Empty when the text breaks these rules; values beyond 64 bits saturate.
std::optional<int64_t> ParseIntegerText(const QString& text);

QString IntegerMessage();                        // "Please enter an integer."
QString RangeMessage(int minimum, int maximum);  // "Please enter an integer between ..."

}  // namespace glint
