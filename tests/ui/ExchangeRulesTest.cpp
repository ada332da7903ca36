// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLocale>
#include <QTest>
#include <algorithm>
#include <string_view>

#include "engine/COleDateTime.h"
#include "engine/SettingsLimits.h"
#include "export/ExportName.h"
#include "ui/DateTimeText.h"
#include "ui/DialogTemplate.h"
#include "ui/DialogUnits.h"
#include "ui/IntegerText.h"

using namespace glint;

// Test columns travel as QVariant, so the column types must be known to Qt's meta-type system. The
// macro specializes a Qt template and therefore has to stand at global scope, ahead of the first
// addColumn that uses the type.
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(glint::COleDateTime)

namespace {

// Leaving the time out means midnight: At(2024, 5, 1) is that day at 00:00:00, and At(1899, 12,
// 30) is the zero date without a time.
COleDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return COleDateTime(year, month, day, hour, minute, second);
}

}  // namespace

// The rules of the dialog's data exchange, checked without widgets.
class ExchangeRulesTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the slot ending in _data first and then the slot of the same name without the
    // suffix, once per row, so the two names must change together. In refused rows the value
    // column is not compared.
    void IntegerTextFollowsTheEditRules_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<qlonglong>("value");
        QTest::newRow("plain") << "12" << true << 12LL;
        QTest::newRow("blanks around") << " 12 " << true << 12LL;
        QTest::newRow("tabs around") << "\t-5\t" << true << -5LL;
        QTest::newRow("plus sign") << "+7" << true << 7LL;
        QTest::newRow("leading zeros") << "-007" << true << -7LL;
        QTest::newRow("zero") << "0" << true << 0LL;
        QTest::newRow("zeros") << "00" << true << 0LL;
        // A sign in front of nothing but zeros is refused, although "0" and "00" pass without one.
        // "-007" above is accepted because a digit other than zero follows.
        QTest::newRow("minus zero") << "-0" << false << 0LL;
        QTest::newRow("plus zero") << "+00" << false << 0LL;
        QTest::newRow("empty") << "" << false << 0LL;
        QTest::newRow("blanks only") << "   " << false << 0LL;
        QTest::newRow("sign only") << "-" << false << 0LL;
        QTest::newRow("blank after sign") << "- 5" << false << 0LL;
        QTest::newRow("blank inside") << "1 2" << false << 0LL;
        QTest::newRow("trailing letter") << "12a" << false << 0LL;
        QTest::newRow("hexadecimal") << "0x10" << false << 0LL;
        QTest::newRow("decimal point") << "1.5" << false << 0LL;
        // Blanks and tabs around the number are skipped, a line feed is not: "\t-5\t" gives -5,
        // while "\n12" is refused.
        QTest::newRow("other blank") << "\n12" << false << 0LL;
        // 4294967296 is 2 to the power of 32, so the value is lost if the parser ever narrows to
        // 32 bits on the way.
        QTest::newRow("beyond 32 bits") << "4294967296" << true << 4294967296LL;
        // Overflow is not a refusal. The value is clamped to the largest 64-bit number and still
        // counts as an integer, which keeps a number that is far too large distinct from text that
        // is no number.
        QTest::newRow("beyond 64 bits saturates")
            << "99999999999999999999999" << true << std::numeric_limits<qlonglong>::max();
        // Only the first 31 characters are read: the 3 falls off.
        QTest::newRow("31 characters") << QString(29, u' ') + "123" << true << 12LL;
        // The 29 blanks leave room for two characters, "12". The letters begin at character 32 and
        // are not judged, so this passes where "12a" is refused.
        QTest::newRow("garbage after 31 characters") << QString(29, u' ') + "12xyz" << true << 12LL;
    }

    void IntegerTextFollowsTheEditRules() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(qlonglong, value);
        const std::optional<int64_t> parsed = ParseIntegerText(text);
        QCOMPARE(parsed.has_value(), accepted);
        // An empty optional must not be dereferenced. The comparison above leaves the function
        // when it fails, so a value is read here only if the parser returned one.
        if (accepted) {
            QCOMPARE(static_cast<qlonglong>(*parsed), value);
        }
    }

    void ValidationMessagesNameTheBounds() {
        QCOMPARE(IntegerMessage(), QString("Please enter an integer."));
        QCOMPARE(RangeMessage(1, 65535), QString("Please enter an integer between 1 and 65535."));
        QCOMPARE(RangeMessage(-1, 65535), QString("Please enter an integer between -1 and 65535."));
        // The example moment shows the locale's order and clock: the 14th can only be a day, and
        // 18:00 becomes 6:00:00 PM in en_US. The ISO form after "or" is the same in both locales.
        QCOMPARE(DateTimeMessage(QLocale("en_US")),
                 QString("Please enter a date and/or time.\nFor example: 7/14/2024 6:00:00 PM or "
                         "2024-07-14 18:00:00."));
        QCOMPARE(DateTimeMessage(QLocale("de_DE")),
                 QString("Please enter a date and/or time.\nFor example: 14.07.2024 18:00:00 or "
                         "2024-07-14 18:00:00."));
    }

    // An extension is a dot after the last folder separator, with slash and backslash both
    // counting as separators. "anim." has such a dot with nothing behind it and stays as it is.
    void ExportNameGetsGifOnlyWithoutExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("completed");
        QTest::newRow("bare name") << "anim"
                                   << "anim.gif";
        QTest::newRow("other extension") << "anim.png"
                                         << "anim.png";
        QTest::newRow("trailing dot") << "anim."
                                      << "anim.";
        // The dot of "maps.old" lies before the last backslash, so it belongs to the folder and
        // ".gif" is still added. A search for a dot in the whole path would leave the name without
        // an extension.
        QTest::newRow("dot in Windows folder") << R"(C:\maps.old\anim)"
                                               << R"(C:\maps.old\anim.gif)";
        QTest::newRow("dot in POSIX folder") << "/home/me/maps.old/anim"
                                             << "/home/me/maps.old/anim.gif";
        // The leading dot of ".anim" counts as the start of an extension, so nothing is added.
        QTest::newRow("hidden-looking name") << "/tmp/.anim"
                                             << "/tmp/.anim";
        // The name after the slash is empty and has no dot, so it is completed like any other:
        // "out/" becomes "out/.gif".
        QTest::newRow("trailing slash") << "out/"
                                        << "out/.gif";
        QTest::newRow("trailing backslash") << R"(out\)"
                                            << R"(out\.gif)";
        QTest::newRow("gif already") << "anim.gif"
                                     << "anim.gif";
    }

    void ExportNameGetsGifOnlyWithoutExtension() {
        QFETCH(QString, name);
        QFETCH(QString, completed);
        QCOMPARE(QString::fromStdString(CompleteExportName(name.toStdString())), completed);
    }

    // Midnight hides the time and the zero date 1899-12-30 hides the date. When both apply,
    // nothing would be left to show, so the time is written as "00:00:00".
    void DateTimeTextShowsDateTimeOrBoth_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<COleDateTime>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("both, German")
            << "de_DE" << At(2024, 5, 1, 13, 45, 10) << "01.05.2024 13:45:10";
        QTest::newRow("midnight, German") << "de_DE" << At(2024, 5, 1) << "01.05.2024";
        QTest::newRow("zero date, German") << "de_DE" << At(1899, 12, 30, 13, 45, 10) << "13:45:10";
        QTest::newRow("zero date at midnight") << "de_DE" << At(1899, 12, 30) << "00:00:00";
        // An invalid value becomes an empty text, and the reading rows below refuse an empty text,
        // so an invalid date does not turn into a real one on the way back.
        QTest::newRow("invalid") << "de_DE" << COleDateTime::Invalid() << "";
        // The year is expected with four digits, since "30" alone could not tell 1930 from 2030
        // when it is read back.
        QTest::newRow("year 1930 keeps its century") << "en_GB" << At(1930, 1, 2) << "02/01/1930";
    }

    void DateTimeTextShowsDateTimeOrBoth() {
        QFETCH(QString, locale);
        QFETCH(COleDateTime, value);
        QFETCH(QString, text);
        QCOMPARE(FormatDateTimeText(value, QLocale(locale)), text);
    }

    void DateTimeTextReadsBackWhatItShows_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<COleDateTime>("value");
        // Six locales times five values give 30 rows. The values cover date with time, a date
        // alone, the first and the last second of the zero date, and a day before the zero date.
        for (const char* locale : {"C", "en_US", "en_GB", "de_DE", "fi_FI", "ja_JP"}) {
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
        const QString text = FormatDateTimeText(value, QLocale(locale));
        const std::optional<COleDateTime> parsed = ParseDateTimeText(text, QLocale(locale));
        QVERIFY2(parsed.has_value(), qPrintable(text));
        // Both sides are compared as text down to the second, which is as fine as the shown text
        // can carry.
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
        // The counterpart of showing a zero date as a time alone: "13:45:10" comes back on
        // 1899-12-30, so the two directions agree.
        QTest::newRow("time alone is on the zero date") << "de_DE"
                                                        << "13:45:10"
                                                        << "1899-12-30 13:45:10";
        QTest::newRow("time without seconds") << "de_DE"
                                              << "13:45"
                                              << "1899-12-30 13:45:00";
        QTest::newRow("blanks around") << "de_DE"
                                       << "  01.05.2024  "
                                       << "2024-05-01 00:00:00";
        QTest::newRow("two-digit year 24 is 2024") << "de_DE"
                                                   << "01.05.24"
                                                   << "2024-05-01 00:00:00";
        // Together with the row before, this puts the change of century somewhere between 24 and
        // 85. The rows do not fix the exact year.
        QTest::newRow("two-digit year 85 is 1985") << "de_DE"
                                                   << "01.05.85"
                                                   << "1985-05-01 00:00:00";
        // The text has the right shape, but February has no 31st. It must be refused and not
        // rolled over into March.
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
        QTest::newRow("blanks only") << "de_DE"
                                     << "   "
                                     << "";
    }

    void DateTimeTextReadsDatesTimesAndIso() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QString, value);
        const std::optional<COleDateTime> parsed = ParseDateTimeText(text, QLocale(locale));
        // An empty expected value marks a text that must be refused. The return ends the row
        // there, before the missing result would be dereferenced.
        if (value.isEmpty()) {
            QVERIFY(!parsed.has_value());
            return;
        }
        QVERIFY(parsed.has_value());
        QCOMPARE(QString::fromStdString(parsed->Format("%Y-%m-%d %H:%M:%S")), value);
    }

    void RadioGroupsEndAtTheNextGroupStart_data() {
        QTest::addColumn<int>("firstId");
        QTest::addColumn<std::vector<int>>("ids");
        QTest::newRow("range group skips the edits") << 1003 << std::vector<int>{1003, 1004, 1005};
        QTest::newRow("units group") << 1021 << std::vector<int>{1021, 1022};
        // An id the template does not hold yields an empty list rather than an error.
        QTest::newRow("unknown id") << 4711 << std::vector<int>{};
    }

    void RadioGroupsEndAtTheNextGroupStart() {
        QFETCH(int, firstId);
        QFETCH(std::vector<int>, ids);
        QCOMPARE(RadioGroupIds(MainDialogTemplate(), firstId), ids);
    }

    // Each row of the limits table names the edit the dialog shows its field in: the edit with
    // the field's label, on the line of its range's button for a field of each range.
    void EachLimitNamesTheEditOfItsField() {
        struct Row {
            const char* option;
            int dialogId;
        };
        // The limits are of different types for texts and numbers, so they cannot share an array.
        // The generic lambda copies out the two members they have in common.
        const auto row = [](const auto& limit) { return Row{limit.option, limit.dialogId}; };
        const struct {
            Row limit;
            const char* option;
            int id;
            const char* label;
            const char* rangeButton;  // null: one field for all ranges
        } cases[] = {
            {row(Limits.exportFile), "--output", 1000, "Export file:", nullptr},
            {row(Limits.mapFile[0]), "--map", 1006, "", "100 mi"},
            {row(Limits.mapFile[1]), "--map", 1007, "", "200 mi"},
            {row(Limits.mapFile[2]), "--map", 1008, "", "300 mi"},
            {row(Limits.persistenceMinutes), "--persistence", 1009, "Persistence:", nullptr},
            {row(Limits.rateMinutesPerSecond), "--rate", 1010, "Rate:", nullptr},
            {row(Limits.frameDelay), "--frame-delay", 1011, "Pause between frames:", nullptr},
            {row(Limits.iterations), "--iterations", 1012, "Number of iterations:", nullptr},
            {row(Limits.dataDirectory), "--data-dir", 1013, "Data file directory:", nullptr},
            {row(Limits.lastFrameDelay), "--last-frame-delay", 1014,
             "Pause after last frame:", nullptr},
            {row(Limits.commentText), "--comment", 1015, "Comments:", nullptr},
            {row(Limits.ringCount[0]), "--rings", 1016, "Rings (0=none):", "100 mi"},
            {row(Limits.ringCount[1]), "--rings", 1017, "Rings (0=none):", "200 mi"},
            {row(Limits.ringCount[2]), "--rings", 1018, "Rings (0=none):", "300 mi"},
        };
        const DialogTemplate& dialog = MainDialogTemplate();
        // The control of the main dialog that `matches`, null when there is none.
        const auto control = [&dialog](auto matches) -> const ControlTemplate* {
            // The search stops at the first match and hands out a pointer into the template's own
            // list, so nothing is copied.
            const auto found =
                std::find_if(dialog.controls.begin(), dialog.controls.end(), matches);
            return found == dialog.controls.end() ? nullptr : &*found;
        };
        for (const auto& c : cases) {
            // QCOMPARE compares two char pointers by their text, so the option names need not be
            // the same literal.
            QCOMPARE(c.limit.option, c.option);
            QCOMPARE(c.limit.dialogId, c.id);
            const ControlTemplate* edit =
                control([&c](const ControlTemplate& t) { return t.id == c.id; });
            QVERIFY(edit != nullptr && edit->kind == ControlKind::Edit);
            QCOMPARE(ControlLabel(dialog, c.id), c.label);
            if (c.rangeButton != nullptr) {
                const ControlTemplate* button = control([&c](const ControlTemplate& t) {
                    return t.kind == ControlKind::RadioButton &&
                           std::string_view(t.text) == c.rangeButton;
                });
                QVERIFY(button != nullptr);
                // The three rings edits share one label, so only their height tells them apart:
                // edit 1016 must have the same y as the "100 mi" button, and 1017 that of "200
                // mi".
                QCOMPARE(edit->y, button->y);
            }
        }
    }

    void DialogUnitsScaleWithTheFont() {
        const DialogUnits units{6, 13};
        // Horizontal units are quarters of the character width, vertical ones eighths of its
        // height: 4*6/4 = 6, 8*13/8 = 13, 318*6/4 = 477, and 221*13/8 = 359.125, which rounds to
        // 359.
        QCOMPARE(units.ToPixels(4, 8, 318, 221), QRect(6, 13, 477, 359));
        QCOMPARE(units.ToPixelsX(1), 2);    // 1.5 rounds up
        QCOMPARE(units.ToPixelsY(10), 16);  // 16.25 rounds down
        // The measured size depends on the fonts of the machine, so only plain bounds are checked:
        // wider than two pixels, and taller than wide.
        const DialogUnits measured = MeasureDialogUnits(DialogFont());
        QVERIFY(measured.averageCharWidth > 2);
        QVERIFY(measured.charHeight > measured.averageCharWidth);
    }
};

// The macro supplies main and the application object, which must exist before MeasureDialogUnits
// can measure a font.
QTEST_MAIN(ExchangeRulesTest)
#include "ExchangeRulesTest.moc"
