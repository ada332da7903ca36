// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/IntegerEditText.h"

#include "text/ParseInteger.h"

namespace glint {

namespace {

// Judges integer text at two moments. IsIntegerInput lets unfinished typing through, while
// ParseIntegerText reads the value, leaving sign and digits to ParseInteger. Neither knows a
// field's range.
constexpr size_t ReadCharacters = 31;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The bytes of the first `characters` characters of UTF-8 text.
std::string_view FirstCharacters(std::string_view text, size_t characters) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character, so they are not counted.
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        // Compares before counting: with a limit of 2, "aéb" is cut at byte 3, after the two-byte
        // é.
        if (startsCharacter && seen++ == characters) {
            return text.substr(0, i);
        }
    }
    return text;
}

}  // namespace

std::optional<int64_t> ParseIntegerText(std::string_view text) {
    // The cut comes before the trimming, so leading blanks use up the limit: 30 blanks and "12"
    // read as 1.
    const std::string_view read = FirstCharacters(text, ReadCharacters);
    size_t start = 0;
    size_t end = read.size();
    while (start < end && IsBlank(read[start])) {
        ++start;
    }
    while (end > start && IsBlank(read[end - 1])) {
        --end;
    }
    // Any character beyond ASCII is bytes that are neither a sign nor a digit.
    const std::string_view number = read.substr(start, end - start);
    const std::optional<int64_t> value = ParseInteger(number);
    const bool signGiven = !number.empty() && (number[0] == '-' || number[0] == '+');
    // "0" is read, but "-0" and "+0" are refused; an empty result never equals 0 and passes
    // through below.
    if (value == 0 && signGiven) {
        return std::nullopt;
    }
    return value;
}

bool IsIntegerInput(std::string_view text, bool negativeAllowed) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    if (i < text.size() && (text[i] == '+' || (text[i] == '-' && negativeAllowed))) {
        ++i;
    }
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    // Each step may match nothing, so "" passes; "12 3" stops at index 3 of 4 and fails.
    return i == text.size();
}

std::string IntegerMessage() {
    return "Please enter an integer.";
}

std::string RangeMessage(int minimum, int maximum) {
    return "Please enter an integer between " + std::to_string(minimum) + " and " +
           std::to_string(maximum) + ".";
}

}  // namespace glint
