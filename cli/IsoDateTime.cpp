// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/IsoDateTime.h"

#include <cctype>

namespace glint {
namespace {

// Reads exactly `digits` decimal digits at `pos` and moves past them.
bool ReadDigits(const std::string& text, size_t& pos, size_t digits, int& value) {
    // Too few characters left fails here, with pos and value untouched; a non-digit further on
    // also leaves pos alone but has already overwritten value.
    if (pos + digits > text.size()) {
        return false;
    }
    value = 0;
    for (size_t i = 0; i < digits; ++i) {
        // isdigit is defined only for unsigned char values and EOF, and a plain char may be
        // negative.
        const unsigned char c = static_cast<unsigned char>(text[pos + i]);
        if (!std::isdigit(c)) {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    pos += digits;
    return true;
}

bool ReadChar(const std::string& text, size_t& pos, char expected) {
    if (pos >= text.size() || text[pos] != expected) {
        return false;
    }
    ++pos;
    return true;
}

}  // namespace

std::optional<COleDateTime> ParseIsoDateTime(const std::string& text) {
    size_t pos = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    if (!ReadDigits(text, pos, 4, year) || !ReadChar(text, pos, '-') ||
        !ReadDigits(text, pos, 2, month) || !ReadChar(text, pos, '-') ||
        !ReadDigits(text, pos, 2, day)) {
        return std::nullopt;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    // A date alone leaves pos at the end, so the zeros above stand as midnight.
    if (pos < text.size()) {
        if (text[pos] != 'T' && text[pos] != ' ') {
            return std::nullopt;
        }
        ++pos;
        if (!ReadDigits(text, pos, 2, hour) || !ReadChar(text, pos, ':') ||
            !ReadDigits(text, pos, 2, minute)) {
            return std::nullopt;
        }
        // Seconds are optional, but whatever follows the minutes must begin as ":SS"; "12:00Z"
        // fails at the colon.
        if (pos < text.size() && (!ReadChar(text, pos, ':') || !ReadDigits(text, pos, 2, second))) {
            return std::nullopt;
        }
        // Refuses a tail after the seconds, such as the ".5" of "12:00:00.5".
        if (pos != text.size()) {
            return std::nullopt;
        }
    }
    const COleDateTime value(year, month, day, hour, minute, second);
    // The reads above check only the shape, so 31 April gets this far and is refused here.
    if (!value.IsValid()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace glint
