// SPDX-License-Identifier: GPL-3.0-or-later
// Any text in an integer edit: the dialog's reader agrees with a plain reading of its rules
// (first 31 characters, blanks and tabs around an optional sign and decimal digits, no signed
// zero, values beyond 64 bits saturated).
#include <QString>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "ui/IntegerText.h"

namespace {

using glint::fuzz::Require;

constexpr qsizetype ReadCharacters = 31;

std::optional<int64_t> ReadByRules(const QString& text) {
    const QString read = text.left(ReadCharacters);
    std::string ascii;
    for (const QChar c : read) {
        if (c.unicode() > 0x7F) {
            return std::nullopt;
        }
        ascii.push_back(static_cast<char>(c.unicode()));
    }
    const auto first = ascii.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const std::string number = ascii.substr(first, ascii.find_last_not_of(" \t") + 1 - first);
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
    // Odd first byte: the rest as UTF-16 code units, so any character (even lone surrogates)
    // reaches the reader; even: the rest as UTF-8, as text is pasted.
    QString text;
    if (size > 0 && data[0] % 2 == 1) {
        std::u16string units((size - 1) / sizeof(char16_t), u'\0');
        std::memcpy(units.data(), data + 1, units.size() * sizeof(char16_t));
        text = QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
    } else if (size > 0) {
        text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1),
                                 static_cast<qsizetype>(size - 1));
    }
    const std::optional<int64_t> parsed = glint::ParseIntegerText(text);
    Require(parsed == ReadByRules(text), "the integer reader disagrees with its rules");
    if (parsed && *parsed != std::numeric_limits<int64_t>::min() &&
        *parsed != std::numeric_limits<int64_t>::max()) {
        Require(glint::ParseIntegerText(QString::number(*parsed)) == parsed,
                "a number shown in an edit reads back differently");
    }
    return 0;
}
