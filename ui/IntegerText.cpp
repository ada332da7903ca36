// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/IntegerText.h"

#include <limits>

namespace glint {

namespace {

constexpr int ReadCharacters = 31;

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}
bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

std::optional<int64_t> ParseIntegerText(const QString& text) {
    const QString read = text.left(ReadCharacters);
    qsizetype at = 0;
    const qsizetype end = read.size();
    while (at < end && IsBlank(read[at])) {
        ++at;
    }
    bool negative = false;
    bool signGiven = false;
    if (at < end && (read[at] == u'-' || read[at] == u'+')) {
        negative = read[at] == u'-';
        signGiven = true;
        ++at;
    }
    const qsizetype digitsStart = at;
    int64_t magnitude = 0;
    bool saturated = false;
    while (at < end && IsDigit(read[at])) {
        const int digit = read[at].unicode() - u'0';
        if (magnitude > (std::numeric_limits<int64_t>::max() - digit) / 10) {
            saturated = true;
        } else {
            magnitude = magnitude * 10 + digit;
        }
        ++at;
    }
    if (at == digitsStart) {
        return std::nullopt;
    }
    while (at < end && IsBlank(read[at])) {
        ++at;
    }
    if (at != end) {
        return std::nullopt;
    }
    if (signGiven && magnitude == 0 && !saturated) {
        return std::nullopt;
    }
    if (saturated) {
        return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    return negative ? -magnitude : magnitude;
}

QString IntegerMessage() {
    return QStringLiteral("Please enter an integer.");
}

QString RangeMessage(int minimum, int maximum) {
    return QStringLiteral("Please enter an integer between %1 and %2.").arg(minimum).arg(maximum);
}

}  // namespace glint
