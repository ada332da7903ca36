// SPDX-License-Identifier: GPL-3.0-or-later
// Any text in an integer edit: the dialog's reader agrees with a plain reading of its rules
// (first 31 characters, blanks and tabs around an optional sign and decimal digits, no signed
// zero, values beyond 64 bits saturated).
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "dialog/IntegerEditText.h"
#include "fuzz/FuzzSupport.h"

namespace {

using glint::fuzz::Require;

constexpr size_t ReadCharacters = 31;

// The first 31 characters of UTF-8 text, or nothing when one of them is not ASCII.
std::optional<std::string> FirstAsciiCharacters(const std::string& text) {
    std::string ascii;
    size_t characters = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80 && ++characters > ReadCharacters) {
            break;
        }
        if (byte > 0x7F) {
            return std::nullopt;
        }
        ascii.push_back(c);
    }
    return ascii;
}

std::optional<int64_t> ReadByRules(const std::string& text) {
    const std::optional<std::string> ascii = FirstAsciiCharacters(text);
    if (!ascii) {
        return std::nullopt;
    }
    const auto first = ascii->find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const std::string number = ascii->substr(first, ascii->find_last_not_of(" \t") + 1 - first);
    const bool signGiven = number[0] == '+' || number[0] == '-';
    const std::string digits = signGiven ? number.substr(1) : number;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    if (signGiven && digits.find_first_not_of('0') == std::string::npos) {
        return std::nullopt;
    }
    const std::string signedDigits = number[0] == '-' ? number : digits;
    int64_t value = 0;
    const auto [end, error] =
        std::from_chars(signedDigits.data(), signedDigits.data() + signedDigits.size(), value);
    if (error == std::errc::result_out_of_range) {
        return number[0] == '-' ? std::numeric_limits<int64_t>::min()
                                : std::numeric_limits<int64_t>::max();
    }
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<int64_t> parsed = glint::ParseIntegerText(text);
    Require(parsed == ReadByRules(text), "the integer reader disagrees with its rules");
    if (parsed && *parsed != std::numeric_limits<int64_t>::min() &&
        *parsed != std::numeric_limits<int64_t>::max()) {
        Require(glint::ParseIntegerText(std::to_string(*parsed)) == parsed,
                "a number shown in an edit reads back differently");
    }
    return 0;
}
