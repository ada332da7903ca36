// SPDX-License-Identifier: GPL-3.0-or-later
#include "datetime/COleDateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "datetime/LocalTime.h"

namespace glint {
namespace {

// Converts between calendar fields and OLE day numbers, formats dates and adds or subtracts spans.
// The constructor checks its fields and counts days with DaysFromCivil; Split goes the other way
// with CivilFromDays. Both shift by OleEpochDays, so the two conversions must keep the same
// starting day. The getters and Format read through Split and thus agree on its rounding, while
// date-plus-span results pass through FromOleDate, which decides their validity anew.
constexpr int SecondsPerDay = 86400;
// Day number of 30 December 1899 counted from 1 March of year 0 (see DaysFromCivil).
constexpr long long OleEpochDays = 693899;

// Days since 0000-03-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts a leap day last and
    // keeps the month offsets constant.
    y -= m <= 2;
    // Division truncates toward zero, so a negative year is lowered first: January of year 0
    // becomes y = -1, era -1, yoe 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Months run from March = 0 to February = 11. 30 December gives (153 * 9 + 2) / 5 + 30 - 1 =
    // 304.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe);
}

void CivilFromDays(long long z, int& year, int& month, int& day) {
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last term matters only on the final day
    // of an era: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // The inverse of the shift in DaysFromCivil: January and February go back to the following
    // calendar year.
    year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (month <= 2));
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must be 1 to 12, as it indexes the table.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

void AppendTwoDigits(std::string& out, int value) {
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

}  // namespace

// Each part is made a double before its division, since 6 / 24 in integers is 0. Six hours and 30
// minutes give 0.25 + 0.0208333.
COleDateTimeSpan::COleDateTimeSpan(long long days, int hours, int minutes, long long seconds)
    : span(static_cast<double>(days) + static_cast<double>(hours) / 24 +
           static_cast<double>(minutes) / (24 * 60) +
           static_cast<double>(seconds) / SecondsPerDay) {}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
    // The month test must stand before DaysInMonth, which indexes its table with it; && stops at
    // the first false term.
    valid = year >= 0 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
            day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
            minute <= 59 && second >= 0 && second <= 59;
    if (!valid) {
        // The day number stays 0.0, so a refused date compares equal to Invalid().
        return;
    }
    const long long days = DaysFromCivil(year, month, day) - OleEpochDays;
    // 18:00:00 is 64800 / 86400 = 0.75.
    const double time = static_cast<double>(hour * 3600 + minute * 60 + second) / SecondsPerDay;
    // Before the epoch the time of day is subtracted: -1.25 is 29 December 1899, 06:00.
    oleDate = days >= 0 ? static_cast<double>(days) + time : static_cast<double>(days) - time;
}

COleDateTime COleDateTime::FromOleDate(double value) {
    COleDateTime result;
    // The number is kept even when it is out of range; only the status tells.
    result.oleDate = value;
    // The representable range: years 0 to 9999.
    result.valid = std::isfinite(value) && value > -693960.0 && value < 2958466.0;
    return result;
}

COleDateTime COleDateTime::Invalid() {
    COleDateTime result;
    result.valid = false;
    return result;
}

COleDateTime COleDateTime::GetCurrentTime() {
    // tm counts years from 1900 and months from 0, hence the two corrections below.
    const std::tm local = ToLocalTime(std::time(nullptr));
    return COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, local.tm_sec);
}

COleDateTime::Parts COleDateTime::Split() const {
    // Round to the nearest second first, so that 12:00:00 plus 60 seconds never reads 12:00:59.
    long long days = static_cast<long long>(oleDate);  // toward zero: the date part
    // The fraction counts forward from midnight on both sides of the epoch: -1.25 splits into day
    // -1 and 0.25, which is 06:00.
    const double fraction = std::fabs(oleDate - static_cast<double>(days));
    long long seconds = std::llround(fraction * SecondsPerDay);
    // A time within half a second of midnight rounds up to 86400, which would read as hour 24; it
    // becomes 00:00:00 of the next day.
    if (seconds >= SecondsPerDay) {
        seconds -= SecondsPerDay;
        ++days;  // for negative dates as well: the next calendar day
    }
    Parts parts{};
    const long long civil = days + OleEpochDays;
    CivilFromDays(civil, parts.year, parts.month, parts.day);
    parts.hour = static_cast<int>(seconds / 3600);
    parts.minute = static_cast<int>(seconds / 60 % 60);
    parts.second = static_cast<int>(seconds % 60);
    return parts;
}

// -1 can stand for "invalid" because 0 is itself a valid year. Each getter splits the number
// afresh.
int COleDateTime::GetYear() const {
    return valid ? Split().year : -1;
}
int COleDateTime::GetMonth() const {
    return valid ? Split().month : -1;
}
int COleDateTime::GetDay() const {
    return valid ? Split().day : -1;
}
int COleDateTime::GetHour() const {
    return valid ? Split().hour : -1;
}
int COleDateTime::GetMinute() const {
    return valid ? Split().minute : -1;
}
int COleDateTime::GetSecond() const {
    return valid ? Split().second : -1;
}

std::string COleDateTime::Format(const char* format) const {
    std::string out;
    if (!valid) {
        return out;
    }
    const Parts parts = Split();
    for (const char* p = format; *p != '\0'; ++p) {
        // A lone % at the end is copied as it is, so the step below never moves past the
        // terminator.
        if (*p != '%' || p[1] == '\0') {
            out += *p;
            continue;
        }
        switch (*++p) {
            case 'H':
                AppendTwoDigits(out, parts.hour);
                break;
            case 'M':
                AppendTwoDigits(out, parts.minute);
                break;
            case 'S':
                AppendTwoDigits(out, parts.second);
                break;
            case 'd':
                AppendTwoDigits(out, parts.day);
                break;
            case 'm':
                AppendTwoDigits(out, parts.month);
                break;
            case 'y':
                AppendTwoDigits(out, parts.year % 100);
                break;
            case 'Y':
                out += std::to_string(parts.year);
                break;
            case '%':
                out += '%';
                break;
            // An unknown code keeps its percent sign: "%q" comes out as "%q".
            default:
                out += '%';
                out += *p;
        }
    }
    return out;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const {
    return COleDateTimeSpan(oleDate - other.oleDate);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
    // An invalid date stays invalid whatever is added; a valid one turns invalid when the sum
    // leaves the range of FromOleDate.
    if (!valid) {
        return *this;
    }
    return FromOleDate(oleDate + span.GetTotalDays());
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const {
    if (!valid) {
        return *this;
    }
    return FromOleDate(oleDate - span.GetTotalDays());
}

}  // namespace glint
