// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/ParseInteger.h"

#include <limits>

namespace glint {

// Gathers the digits as a positive magnitude and applies the sign at the end.
std::optional<int64_t> ParseInteger(std::string_view text) {
    constexpr int64_t Largest = std::numeric_limits<int64_t>::max();
    const bool signGiven = !text.empty() && (text.front() == '-' || text.front() == '+');
    const bool negative = signGiven && text.front() == '-';
    const std::string_view digits = text.substr(signGiven ? 1 : 0);
    if (digits.empty()) {
        return std::nullopt;
    }
    int64_t magnitude = 0;
    bool saturated = false;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const int digit = c - '0';
        // Tested before multiplying, so nothing overflows: 922337203685477580 still takes a 7, but
        // not an 8. After saturation the loop goes on, as a later bad character must still refuse
        // the text.
        if (saturated || magnitude > (Largest - digit) / 10) {
            saturated = true;
        } else {
            magnitude = magnitude * 10 + digit;
        }
    }
    if (saturated) {
        // The smallest value arrives here too, its magnitude being one above Largest, and comes
        // out exact.
        return negative ? std::numeric_limits<int64_t>::min() : Largest;
    }
    return negative ? -magnitude : magnitude;
}

}  // namespace glint
