// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/IntegerText.h"

#include "engine/IntegerText.h"

namespace glint {

namespace {

// Reads the integer typed into an edit and words the messages for refused input, leaving the
// digits themselves to ParseInteger.
constexpr int ReadCharacters = 31;

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

}  // namespace

std::optional<int64_t> ParseIntegerText(const QString& text) {
    // Cut before trimming, so leading blanks count towards the limit: 31 blanks and a "5" read as
    // empty.
    const QString read = text.left(ReadCharacters);
    qsizetype start = 0;
    qsizetype end = read.size();
    while (start < end && IsBlank(read[start])) {
        ++start;
    }
    while (end > start && IsBlank(read[end - 1])) {
        --end;
    }
    // Any character beyond ASCII becomes bytes that are neither a sign nor a digit.
    const QByteArray number = read.mid(start, end - start).toUtf8();
    const std::optional<int64_t> value = ParseInteger(number.toStdString());
    const bool signGiven = !number.isEmpty() && (number[0] == '-' || number[0] == '+');
    // An empty result never equals 0 and is passed on below. "-0" and "+00" are refused here,
    // while "-5" and "0" get through.
    if (value == 0 && signGiven) {
        return std::nullopt;
    }
    return value;
}

QString IntegerMessage() {
    return QStringLiteral("Please enter an integer.");
}

QString RangeMessage(int minimum, int maximum) {
    return QStringLiteral("Please enter an integer between %1 and %2.").arg(minimum).arg(maximum);
}

}  // namespace glint
