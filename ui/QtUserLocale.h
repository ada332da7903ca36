// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QLocale>

#include "dialog/UserLocale.h"

namespace glint {

// Dates, times and sizes in a QLocale: the short date with a four-digit year, the short time
// with seconds. Reading takes the short forms (a two-digit year from 00-29 in the 2000s, else
// in the 1900s) and the ISO forms 2024-07-14, 18:00:00 and 18:00.
class QtUserLocale : public UserLocale {
public:
    explicit QtUserLocale(QLocale userLocale = QLocale::system()) : locale(std::move(userLocale)) {}

    std::string FormatDate(const CalendarDate& date) const override;
    std::string FormatTime(const ClockTime& time) const override;
    std::optional<CalendarDate> ParseDate(const std::string& text) const override;
    std::optional<ClockTime> ParseTime(const std::string& text) const override;
    std::string FormatByteSize(uint64_t bytes) const override;

    const QLocale& Locale() const { return locale; }

private:
    QLocale locale;
};

}  // namespace glint
