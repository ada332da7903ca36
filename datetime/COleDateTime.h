// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace glint {

// A length of time in days (a double), as OLE automation dates count it.
class COleDateTimeSpan {
public:
    COleDateTimeSpan() = default;
    explicit COleDateTimeSpan(double days) : span(days) {}
    // days + hours/24 + minutes/1440 + seconds/86400, each term a double.
    COleDateTimeSpan(long long days, int hours, int minutes, long long seconds);

    double GetTotalDays() const { return span; }

private:
    double span = 0.0;
};

// An OLE automation date: days since 30 December 1899 as a double, the fraction being the time
// of day, plus a valid/invalid status. Components are read after rounding to the nearest
// second; an invalid value gives -1 from every getter.
class COleDateTime {
public:
    COleDateTime() = default;  // 30 December 1899 00:00:00, valid
    // Invalid unless year 0-9999, month 1-12, day within the month, h 0-23, m and s 0-59.
    COleDateTime(int year, int month, int day, int hour, int minute, int second);

    static COleDateTime FromOleDate(double oleDate);
    static COleDateTime Invalid();
    // The local clock, to the whole second.
    static COleDateTime GetCurrentTime();

    bool IsValid() const { return valid; }
    double GetOleDate() const { return oleDate; }

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;

    // strftime-like: %H %M %S %d %m %Y %y %%; any other character is copied. Empty when invalid.
    std::string Format(const char* format) const;

    COleDateTimeSpan operator-(const COleDateTime& other) const;
    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    bool operator==(const COleDateTime& other) const = default;

private:
    struct Parts {
        int year, month, day, hour, minute, second;
    };
    Parts Split() const;

    double oleDate = 0.0;
    bool valid = true;
};

}  // namespace glint
