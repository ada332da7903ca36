// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLocale>
#include <QTest>
#include <algorithm>
#include <string_view>

#include "datetime/COleDateTime.h"
#include "dialog/DateTimeText.h"
#include "ui/DialogUnits.h"
#include "ui/QtUserLocale.h"

using namespace glint;

// Checks how date-times become text and are read back in several locales, and how dialog units
// turn into pixels. Each slot ending in _data fills a table, and Qt Test then runs the slot of the
// same name once per row, where QFETCH takes the columns by name; a column's name and type must
// therefore agree in both. COleDateTime has to be declared as a metatype because the table columns
// carry it as a value. Expected texts are literals, except in the round trip, which formats a
// value, parses the text and compares the two.
Q_DECLARE_METATYPE(glint::COleDateTime)

namespace {

// Without a time the value is midnight, the case in which a text shows the date alone.
COleDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return COleDateTime(year, month, day, hour, minute, second);
}

}  // namespace

// Dates and times in Qt's locales, and dialog units from the Qt font: the locale and layout
// parts of the dialog's rules, checked without widgets.
class LocaleAndUnitsTest : public QObject {
    Q_OBJECT

private slots:
    // Both examples name the same moment, 14 July 2024 at 18:00: first as the locale writes it, so
    // 6:00:00 PM in en_US, then in the ISO form, which is the same in both locales.
    void DateTimeMessageGivesAnExampleInTheLocale() {
        QCOMPARE(DateTimeMessage(QtUserLocale(QLocale("en_US"))),
                 std::string("Please enter a date and/or time.\nFor example: 7/14/2024 6:00:00 PM "
                             "or 2024-07-14 18:00:00."));
        QCOMPARE(DateTimeMessage(QtUserLocale(QLocale("de_DE"))),
                 std::string("Please enter a date and/or time.\nFor example: 14.07.2024 18:00:00 "
                             "or 2024-07-14 18:00:00."));
    }

    void DateTimeTextShowsDateTimeOrBoth_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<COleDateTime>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("both, German")
            << "de_DE" << At(2024, 5, 1, 13, 45, 10) << "01.05.2024 13:45:10";
        QTest::newRow("midnight, German") << "de_DE" << At(2024, 5, 1) << "01.05.2024";
        QTest::newRow("zero date, German") << "de_DE" << At(1899, 12, 30, 13, 45, 10) << "13:45:10";
        // Midnight is normally left out, and so is the zero date, 30 December 1899. Here both
        // apply, and the time stays so that the text is not empty.
        QTest::newRow("zero date at midnight") << "de_DE" << At(1899, 12, 30) << "00:00:00";
        QTest::newRow("invalid") << "de_DE" << COleDateTime::Invalid() << "";
        // Four digits are needed: a bare "30" would not say which century is meant.
        QTest::newRow("year 1930 keeps its century") << "en_GB" << At(1930, 1, 2) << "02/01/1930";
    }

    void DateTimeTextShowsDateTimeOrBoth() {
        QFETCH(QString, locale);
        QFETCH(COleDateTime, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(FormatDateTimeText(value, QtUserLocale(QLocale(locale)))),
                 text);
    }

    // Six locales times five values give 30 rows. The row name holds the locale and the value, so
    // a failure can be told from the log.
    void DateTimeTextReadsBackWhatItShows_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<COleDateTime>("value");
        for (const char* locale : {"C", "en_US", "en_GB", "de_DE", "fi_FI", "ja_JP"}) {
            // The values cover the edges: a date without a time, the second after midnight and the
            // last second of the zero date, and a date before the zero date.
            for (const COleDateTime& value :
                 {At(2024, 5, 1, 13, 45, 10), At(2024, 12, 31), At(1899, 12, 30, 0, 0, 1),
                  At(1899, 12, 30, 23, 59, 59), At(1850, 2, 28, 6, 0, 0)}) {
                QTest::addRow("%s %s", locale, value.Format("%Y-%m-%d %H:%M:%S").c_str())
                    << QString(locale) << value;
            }
        }
    }

    void DateTimeTextReadsBackWhatItShows() {
        QFETCH(QString, locale);
        QFETCH(COleDateTime, value);
        const QtUserLocale userLocale{QLocale(locale)};
        const std::string text = FormatDateTimeText(value, userLocale);
        const std::optional<COleDateTime> parsed = ParseDateTimeText(text, userLocale);
        QVERIFY2(parsed.has_value(), text.c_str());
        // Compares the calendar fields down to the second, not the stored values.
        QCOMPARE(parsed->Format("%Y-%m-%d %H:%M:%S"), value.Format("%Y-%m-%d %H:%M:%S"));
    }

    void DateTimeTextReadsDatesTimesAndIso_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");  // empty: refused
        QTest::newRow("ISO date means midnight") << "de_DE"
                                                 << "2024-05-01"
                                                 << "2024-05-01 00:00:00";
        QTest::newRow("ISO date and time") << "en_US"
                                           << "2024-05-01T13:45:10"
                                           << "2024-05-01 13:45:10";
        QTest::newRow("ISO with a blank") << "en_US"
                                          << "2024-05-01 13:45"
                                          << "2024-05-01 13:45:00";
        QTest::newRow("time alone is on the zero date") << "de_DE"
                                                        << "13:45:10"
                                                        << "1899-12-30 13:45:10";
        QTest::newRow("time without seconds") << "de_DE"
                                              << "13:45"
                                              << "1899-12-30 13:45:00";
        QTest::newRow("blanks around") << "de_DE"
                                       << "  01.05.2024  "
                                       << "2024-05-01 00:00:00";
        // This row and the next place two-digit years in different centuries: 24 goes to 2024 and
        // 85 to 1985. The year at which the century changes is not fixed by them.
        QTest::newRow("two-digit year 24 is 2024") << "de_DE"
                                                   << "01.05.24"
                                                   << "2024-05-01 00:00:00";
        QTest::newRow("two-digit year 85 is 1985") << "de_DE"
                                                   << "01.05.85"
                                                   << "1985-05-01 00:00:00";
        // The day is checked against its month; it must not roll over into 2 March.
        QTest::newRow("no such day") << "de_DE"
                                     << "31.02.2024"
                                     << "";
        QTest::newRow("no such hour") << "de_DE"
                                      << "25:00:00"
                                      << "";
        QTest::newRow("words") << "de_DE"
                               << "yesterday"
                               << "";
        QTest::newRow("empty") << "de_DE"
                               << ""
                               << "";
        // Text without content is refused, not taken as midnight on the zero date.
        QTest::newRow("blanks only") << "de_DE"
                                     << "   "
                                     << "";
    }

    void DateTimeTextReadsDatesTimesAndIso() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QString, value);
        const std::optional<COleDateTime> parsed =
            ParseDateTimeText(text.toStdString(), QtUserLocale(QLocale(locale)));
        // A refused text has no value to format, so the row ends here; the checks below are for
        // texts that must parse.
        if (value.isEmpty()) {
            QVERIFY(!parsed.has_value());
            return;
        }
        QVERIFY(parsed.has_value());
        QCOMPARE(QString::fromStdString(parsed->Format("%Y-%m-%d %H:%M:%S")), value);
    }

    void DialogUnitsScaleWithTheFont() {
        const DialogUnits units{6, 13};
        // Horizontal units are quarters of the character width and vertical units eighths of its
        // height: 318 * 6 / 4 = 477, and 221 * 13 / 8 = 359.125, which becomes 359.
        QCOMPARE(units.ToPixels(4, 8, 318, 221), QRect(6, 13, 477, 359));
        QCOMPARE(units.ToPixelsX(1), 2);    // 1.5 rounds up
        QCOMPARE(units.ToPixelsY(10), 16);  // 16.25 rounds down
        // The real font differs between systems, so only plausible proportions are checked, not
        // exact pixels.
        const DialogUnits measured = MeasureDialogUnits(DialogFont());
        QVERIFY(measured.averageCharWidth > 2);
        QVERIFY(measured.charHeight > measured.averageCharWidth);
    }
};

QTEST_MAIN(LocaleAndUnitsTest)
#include "LocaleAndUnitsTest.moc"
