// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QtUserLocale.h"

#include <QDate>
#include <QStringList>
#include <QTime>

namespace glint {

namespace {

// Two-digit years below this one belong to the 2000s, the others to the 1900s.
constexpr int TwoDigitYearPivot = 30;

// The short date format with a four-digit year, so no century is lost.
QString WideDateFormat(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // The test is needed because "yy" is also found inside "yyyy", which the replacement would
    // stretch to eight letters. "dd.MM.yy" becomes "dd.MM.yyyy".
    if (!format.contains(QStringLiteral("yyyy"))) {
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    }
    return format;
}

// The short time format with seconds after the minutes, using the minutes' separator.
QString TimeFormatWithSeconds(const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (format.contains(u's')) {
        return format;
    }
    const qsizetype minutes = format.indexOf(QStringLiteral("mm"));
    // Without two-digit minutes there is no known place for the seconds, so the format stays as it
    // is.
    if (minutes < 0) {
        return format;
    }
    QChar separator = u':';
    // "HH.mm" gives "HH.mm.ss" and "h:mm AP" gives "h:mm:ss AP". When a letter stands directly
    // before the minutes, as in "HHmm", the colon is used.
    if (minutes > 0 && !format[minutes - 1].isLetter()) {
        separator = format[minutes - 1];
    }
    format.insert(minutes + 2, QString(separator) + QStringLiteral("ss"));
    return format;
}

// Years read through a two-digit "yy" come back as 19yy; the usual window moves 00-29 on.
QDate WidenTwoDigitYear(const QDate& date) {
    if (date.year() >= 1900 && date.year() < 1900 + TwoDigitYearPivot) {
        return date.addYears(100);
    }
    return date;
}

// `twoDigitYear` marks the formats whose result has to go through WidenTwoDigitYear. Without it a
// year typed in full, such as 1924, would be moved to 2024 as well.
struct DateFormat {
    QString format;
    bool twoDigitYear;
};

// ParseDate tries these from first to last, so the order decides how an ambiguous text is read:
// the locale's own order of day and month comes before the ISO form. The short format is added
// only when it differs from the wide one.
QList<DateFormat> DateFormats(const QLocale& locale) {
    QList<DateFormat> formats{{WideDateFormat(locale), false}};
    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    if (shortFormat != formats.front().format) {
        formats.append({shortFormat, !shortFormat.contains(QStringLiteral("yyyy"))});
    }
    formats.append({QStringLiteral("yyyy-MM-dd"), false});
    return formats;
}

// Forms with seconds come before the matching ones without. A text that gives no seconds is read
// with zero seconds, so 18:00 means 18:00:00.
QStringList TimeFormats(const QLocale& locale) {
    QStringList formats{TimeFormatWithSeconds(locale)};
    const QString shortFormat = locale.timeFormat(QLocale::ShortFormat);
    if (shortFormat != formats.front()) {
        formats.append(shortFormat);
    }
    formats.append({QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm")});
    return formats;
}

}  // namespace

// Writes with the format ParseDate tries first, so a date shown in a field can be read back from
// it.
std::string QtUserLocale::FormatDate(const CalendarDate& date) const {
    return locale.toString(QDate(date.year, date.month, date.day), WideDateFormat(locale))
        .toStdString();
}

std::string QtUserLocale::FormatTime(const ClockTime& time) const {
    return locale
        .toString(QTime(time.hour, time.minute, time.second), TimeFormatWithSeconds(locale))
        .toStdString();
}

std::optional<CalendarDate> QtUserLocale::ParseDate(const std::string& text) const {
    const QString read = QString::fromStdString(text);
    for (const DateFormat& dateFormat : DateFormats(locale)) {
        QDate date = locale.toDate(read, dateFormat.format);
        // The first format that gives a real date wins. An impossible date, such as the 31st of a
        // 30-day month, is invalid in that format and goes on to the next; when none fits, the
        // caller gets no value.
        if (date.isValid()) {
            if (dateFormat.twoDigitYear) {
                date = WidenTwoDigitYear(date);
            }
            return CalendarDate{date.year(), date.month(), date.day()};
        }
    }
    return std::nullopt;
}

std::optional<ClockTime> QtUserLocale::ParseTime(const std::string& text) const {
    const QString read = QString::fromStdString(text);
    for (const QString& timeFormat : TimeFormats(locale)) {
        const QTime time = locale.toTime(read, timeFormat);
        if (time.isValid()) {
            return ClockTime{time.hour(), time.minute(), time.second()};
        }
    }
    return std::nullopt;
}

std::string QtUserLocale::FormatByteSize(uint64_t bytes) const {
    // Qt takes a signed size; values up to 2^63 - 1 pass through unchanged.
    return locale.formattedDataSize(static_cast<qint64>(bytes)).toStdString();
}

}  // namespace glint
