// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glint {

// Reads an integer as an edit holds it (UTF-8): of its first 31 characters, blanks and tabs
// around an optional sign and decimal digits, nothing else. A zero with a sign in front is
// refused. Empty when the text breaks these rules; values beyond 64 bits saturate.
std::optional<int64_t> ParseIntegerText(std::string_view text);

// Whether an integer edit's text may still become a value by typing on: blanks and tabs, then
// an optional sign (a minus only when `negativeAllowed`), digits, blanks and tabs. An empty
// text may; letters, a second sign or a blank between digits never can.
bool IsIntegerInput(std::string_view text, bool negativeAllowed);

std::string IntegerMessage();                        // "Please enter an integer."
std::string RangeMessage(int minimum, int maximum);  // "Please enter an integer between ..."

}  // namespace glint
