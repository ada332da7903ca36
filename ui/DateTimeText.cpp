// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DateTimeText.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

namespace glint {

namespace {

// Turns a date-time into the text of an edit and back. Formatting drops the part that carries
// nothing: the date on the zero date, the time at midnight. Parsing fills the missing part in with
// the same defaults, so either short form reads back as the value it came from. Both directions
// build their formats with the same two helpers, and the parser tries those formats first, before
// the locale's unaltered short formats and ISO 8601.
constexpr int ZeroYear = 1899;
constexpr int ZeroMonth = 12;
constexpr int ZeroDay = 30;
// Two-digit years below this one belong to the 2000s, the others to the 1900s.
constexpr int TwoDigitYearPivot = 30;

QDate ZeroDate() {
    return QDate(ZeroYear, ZeroMonth, ZeroDay);
}

// The short date format with a four-digit year, so no century is lost.
QString WideDateFormat(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // The test keeps a four-digit format intact, since replacing inside "yyyy" would double it to
    // eight letters. "dd.MM.yy" becomes "dd.MM.yyyy".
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
    if (minutes < 0) {
        return format;
    }
    QChar separator = u':';
    // "HH.mm" becomes "HH.mm.ss", and "h:mm AP" becomes "h:mm:ss AP" because the insertion goes
    // right behind the minutes. A letter before the minutes is no separator, so the colon stays.
    if (minutes > 0 && !format[minutes - 1].isLetter()) {
        separator = format[minutes - 1];
    }
    format.insert(minutes + 2, QString(separator) + QStringLiteral("ss"));
    return format;
}

COleDateTime ToOleDateTime(const QDate& date, const QTime& time) {
    return COleDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(),
                        time.second());
}

// Years read through a two-digit "yy" come back as 19yy; the usual window moves 00-29 on.
QDate WidenTwoDigitYear(const QDate& date) {
    // 1929 becomes 2029, while 1930 stays. Call this only for dates read through a two-digit
    // format, or a year typed in full as 1925 would move too.
    if (date.year() >= 1900 && date.year() < 1900 + TwoDigitYearPivot) {
        return date.addYears(100);
    }
    return date;
}

struct DateFormat {
    QString format;
    bool twoDigitYear;
};

// The order decides how a text is read, as the parser takes the first format that fits. The
// four-digit form comes first so that a full year is taken literally, without the two-digit
// window.
QList<DateFormat> DateFormats(const QLocale& locale) {
    QList<DateFormat> formats{{WideDateFormat(locale), false}};
    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    if (shortFormat != formats.front().format) {
        formats.append({shortFormat, !shortFormat.contains(QStringLiteral("yyyy"))});
    }
    formats.append({QStringLiteral("yyyy-MM-dd"), false});
    return formats;
}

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

QString FormatDateTimeText(const COleDateTime& value, const QLocale& locale) {
    if (!value.IsValid()) {
        return {};
    }
    const QDate date(value.GetYear(), value.GetMonth(), value.GetDay());
    const QTime time(value.GetHour(), value.GetMinute(), value.GetSecond());
    const QString timeText = locale.toString(time, TimeFormatWithSeconds(locale));
    // This test comes before the one for midnight, so midnight on the zero date still gives a time
    // text and not a bare 1899 date.
    if (date == ZeroDate()) {
        return timeText;
    }
    const QString dateText = locale.toString(date, WideDateFormat(locale));
    if (time == QTime(0, 0)) {
        return dateText;
    }
    return dateText + u' ' + timeText;
}

std::optional<COleDateTime> ParseDateTimeText(const QString& text, const QLocale& locale) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    // The first format that fits settles the result. If COleDateTime refuses the date it gave, the
    // whole parse ends empty and no later format is tried.
    const auto accept = [](const QDate& date, const QTime& time) -> std::optional<COleDateTime> {
        const COleDateTime value = ToOleDateTime(date, time);
        if (!value.IsValid()) {
            return std::nullopt;
        }
        return value;
    };
    const QList<DateFormat> dateFormats = DateFormats(locale);
    const QStringList timeFormats = TimeFormats(locale);
    for (const DateFormat& dateFormat : dateFormats) {
        for (const QString& timeFormat : timeFormats) {
            // Each date format is tried with a time behind it, after a blank or a "T", and then
            // alone, before the next date format has its turn.
            for (const QChar separator : {u' ', u'T'}) {
                const QDateTime both =
                    locale.toDateTime(trimmed, dateFormat.format + separator + timeFormat);
                if (both.isValid()) {
                    const QDate date =
                        dateFormat.twoDigitYear ? WidenTwoDigitYear(both.date()) : both.date();
                    return accept(date, both.time());
                }
            }
        }
        QDate date = locale.toDate(trimmed, dateFormat.format);
        if (date.isValid()) {
            return accept(dateFormat.twoDigitYear ? WidenTwoDigitYear(date) : date, QTime(0, 0));
        }
    }
    // Reached only when no date format matched, so a text that could be either counts as a date.
    for (const QString& timeFormat : timeFormats) {
        const QTime time = locale.toTime(trimmed, timeFormat);
        if (time.isValid()) {
            return accept(ZeroDate(), time);
        }
    }
    // Qt's own ISO reader comes last. Date and time are taken as written: a text ending in "Z" or
    // an offset is not converted to local time.
    const QDateTime iso = QDateTime::fromString(trimmed, Qt::ISODate);
    if (iso.isValid()) {
        return accept(iso.date(), iso.time());
    }
    return std::nullopt;
}

QString DateTimeMessage(const QLocale& locale) {
    // The hour is not midnight and the date not the zero date, so the formatted example shows both
    // parts.
    const COleDateTime example(2024, 7, 14, 18, 0, 0);
    return QStringLiteral("Please enter a date and/or time.\nFor example: %1 or %2.")
        .arg(FormatDateTimeText(example, locale), QStringLiteral("2024-07-14 18:00:00"));
}

}  // namespace glint
