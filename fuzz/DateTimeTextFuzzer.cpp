// SPDX-License-Identifier: GPL-3.0-or-later
// Any text in a date-time edit, in several locales: the reader gives a valid date-time or
// nothing, and whatever it reads is shown back as a text that reads as the same value.
#include <QLocale>
#include <array>
#include <cstdint>
#include <optional>

#include "datetime/COleDateTime.h"
#include "dialog/DateTimeText.h"
#include "fuzz/FuzzSupport.h"
#include "ui/QtUserLocale.h"

namespace {

using glint::COleDateTime;
using glint::fuzz::Require;

const std::array<glint::QtUserLocale, 10>& Locales() {
    static const std::array<glint::QtUserLocale, 10> locales = {
        glint::QtUserLocale(QLocale::c()),     glint::QtUserLocale(QLocale("en_US")),
        glint::QtUserLocale(QLocale("en_GB")), glint::QtUserLocale(QLocale("de_DE")),
        glint::QtUserLocale(QLocale("fr_FR")), glint::QtUserLocale(QLocale("fi_FI")),
        glint::QtUserLocale(QLocale("ja_JP")), glint::QtUserLocale(QLocale("ko_KR")),
        glint::QtUserLocale(QLocale("zh_CN")), glint::QtUserLocale(QLocale("ru_RU")),
    };
    return locales;
}

void RequireShownValueReadsBack(const COleDateTime& value, const glint::UserLocale& locale) {
    const std::string shown = glint::FormatDateTimeText(value, locale);
    Require(!shown.empty(), "a valid date-time is shown as an empty edit");
    const std::optional<COleDateTime> again = glint::ParseDateTimeText(shown, locale);
    Require(again.has_value() && again->IsValid() && *again == value,
            "a date-time shown in its edit reads back differently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const glint::QtUserLocale& locale = Locales()[data[0] % Locales().size()];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::optional<COleDateTime> parsed = glint::ParseDateTimeText(text, locale);
    if (parsed) {
        Require(parsed->IsValid(), "the reader gave an invalid date-time");
        RequireShownValueReadsBack(*parsed, locale);
    }
    // The same bytes as a stored date-time (from a settings file): shown and read back.
    if (size >= 8) {
        const int year = (data[1] | data[2] << 8) % 10000;
        const COleDateTime stored(year, 1 + data[3] % 12, 1 + data[4] % 31, data[5] % 24,
                                  data[6] % 60, data[7] % 60);
        if (stored.IsValid() && year >= 1) {
            RequireShownValueReadsBack(stored, locale);
        }
    }
    return 0;
}
