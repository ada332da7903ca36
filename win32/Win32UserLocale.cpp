// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/WindowsApi.h"

#include <shlwapi.h>

#include "win32/Win32UserLocale.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <vector>

#include "io/WideText.h"

namespace glint {

namespace {

// Two-digit years below this one belong to the 2000s, the others to the 1900s.
constexpr int TwoDigitYearPivot = 30;
constexpr int HoursPerHalfDay = 12;

// The length GetLocaleInfoEx returns counts the terminating null, hence the minus one. A failed
// call returns 0 and gives an empty string, for which each caller has its own answer: a default
// picture, a default field order or no match.
std::wstring LocaleText(LCTYPE item) {
    wchar_t text[LOCALE_NAME_MAX_LENGTH * 4] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, text, std::size(text));
    return length > 0 ? std::wstring(text, static_cast<size_t>(length - 1)) : std::wstring();
}

// The short date picture with a four-digit year, so that no century is lost.
std::wstring WideDatePicture() {
    std::wstring picture = LocaleText(LOCALE_SSHORTDATE);
    // "d/M/yy" becomes "d/M/yyyy". A picture that already has four must be skipped, since the
    // search for "yy" would hit its first half and stretch it to six.
    if (picture.find(L"yyyy") == std::wstring::npos) {
        if (const size_t year = picture.find(L"yy"); year != std::wstring::npos) {
            picture.replace(year, 2, L"yyyy");
        }
    }
    return picture.empty() ? L"yyyy-MM-dd" : picture;
}

// The order of day, month and year in the short date: 'd', 'M' and 'y' as they first appear.
std::array<wchar_t, 3> DateFieldOrder() {
    std::array<wchar_t, 3> order{};
    size_t found = 0;
    for (wchar_t c : LocaleText(LOCALE_SSHORTDATE)) {
        const bool field = c == L'd' || c == L'M' || c == L'y';
        // Only the first appearance of a letter counts, so "dd.MM.yyyy" gives d, M, y; the size
        // check keeps the write inside the array.
        if (field && found < order.size() &&
            std::find(order.begin(), order.begin() + static_cast<long>(found), c) ==
                order.begin() + static_cast<long>(found)) {
            order[found++] = c;
        }
    }
    // A picture that lacks one of the fields, or an empty one, falls back to month, day, year.
    if (found < order.size()) {
        return {L'M', L'd', L'y'};
    }
    return order;
}

// The runs of decimal digits in `text`, and whether anything but digits, blanks and the
// separators of dates and times stood between them.
struct Numbers {
    std::vector<int> values;
    // Digits in each run, parallel to `values`. Leading zeros count, so "0024" and "24" have equal
    // values but different lengths.
    std::vector<size_t> lengths;
    std::wstring letters;  // what is left once digits and separators are taken out
};

Numbers SplitNumbers(const std::wstring& text) {
    Numbers numbers;
    size_t i = 0;
    while (i < text.size()) {
        if (iswdigit(text[i])) {
            int value = 0;
            size_t length = 0;
            // Five digits at most keep the value far from overflowing an int. A longer run is
            // split: "20240131" becomes 20240 and 131, two numbers, which ParseDate refuses.
            while (i < text.size() && iswdigit(text[i]) && length < 5) {
                value = value * 10 + (text[i] - L'0');
                ++i;
                ++length;
            }
            numbers.values.push_back(value);
            numbers.lengths.push_back(length);
        } else {
            // Letters from all over the text are joined and punctuation is dropped, so "3:05 p.m."
            // leaves "pm".
            if (!iswspace(text[i]) && !iswpunct(text[i])) {
                numbers.letters += text[i];
            }
            ++i;
        }
    }
    return numbers;
}

bool DayExists(int year, int month, int day) {
    static constexpr std::array<int, 12> Days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month has to be checked before it indexes the table below.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    // 2000 and 2024 have a 29 February, 1900 does not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= Days[static_cast<size_t>(month - 1)] + (month == 2 && leap ? 1 : 0);
}

// A leading four-digit number plus a hyphen anywhere means year, month, day whatever the locale:
// "2024-01-31" qualifies, while "2024/01/31" is read in the locale's order.
bool IsIsoDate(const Numbers& numbers, const std::wstring& text) {
    return numbers.values.size() == 3 && numbers.lengths[0] == 4 &&
           text.find(L'-') != std::wstring::npos;
}

// The designator is stripped just as SplitNumbers strips the input, so "p.m." and "PM" compare
// equal. A locale without a designator matches nothing.
bool Matches(const std::wstring& letters, const std::wstring& designator) {
    std::wstring compact;
    for (wchar_t c : designator) {
        if (!iswspace(c) && !iswpunct(c)) {
            compact += c;
        }
    }
    return !compact.empty() &&
           CompareStringEx(LOCALE_NAME_USER_DEFAULT, NORM_IGNORECASE, letters.c_str(),
                           static_cast<int>(letters.size()), compact.c_str(),
                           static_cast<int>(compact.size()), nullptr, nullptr, 0) == CSTR_EQUAL;
}

}  // namespace

// Returns an empty string when Windows refuses the date, such as a day that does not exist.
std::string Win32UserLocale::FormatDate(const CalendarDate& date) const {
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(date.year);
    time.wMonth = static_cast<WORD>(date.month);
    time.wDay = static_cast<WORD>(date.day);
    wchar_t text[128] = {};
    if (GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &time, WideDatePicture().c_str(), text,
                        std::size(text), nullptr) == 0) {
        return {};
    }
    return FromWide(text);
}

std::string Win32UserLocale::FormatTime(const ClockTime& clock) const {
    SYSTEMTIME time{};
    // ClockTime carries no date, so a fixed valid day fills those fields; the time format does not
    // print it.
    time.wYear = 2000;
    time.wMonth = 1;
    time.wDay = 1;
    time.wHour = static_cast<WORD>(clock.hour);
    time.wMinute = static_cast<WORD>(clock.minute);
    time.wSecond = static_cast<WORD>(clock.second);
    wchar_t text[128] = {};
    // No flags: the locale's time format, which shows the seconds.
    if (GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &time, nullptr, text, std::size(text)) == 0) {
        return {};
    }
    return FromWide(text);
}

std::optional<CalendarDate> Win32UserLocale::ParseDate(const std::string& utf8) const {
    const std::wstring text = ToWide(utf8);
    const Numbers numbers = SplitNumbers(text);
    // Any letter makes the date invalid, so month names are not understood.
    if (numbers.values.size() != 3 || !numbers.letters.empty()) {
        return std::nullopt;
    }
    CalendarDate date{};
    bool twoDigitYear = false;
    if (IsIsoDate(numbers, text)) {
        date = {numbers.values[0], numbers.values[1], numbers.values[2]};
    } else {
        const std::array<wchar_t, 3> order = DateFieldOrder();
        // The numbers are assigned by position: with the order d, M, y, "31.01.24" gives day 31,
        // month 1 and year 24, marked as two-digit.
        for (size_t i = 0; i < order.size(); ++i) {
            const int value = numbers.values[i];
            if (order[i] == L'd') {
                date.day = value;
            } else if (order[i] == L'M') {
                date.month = value;
            } else {
                date.year = value;
                twoDigitYear = numbers.lengths[i] <= 2;
            }
        }
    }
    if (twoDigitYear) {
        // 29 becomes 2029 and 30 becomes 1930. A year typed as "0024" is not marked and stays 24.
        date.year += date.year < TwoDigitYearPivot ? 2000 : 1900;
    }
    if (!DayExists(date.year, date.month, date.day)) {
        return std::nullopt;
    }
    return date;
}

std::optional<ClockTime> Win32UserLocale::ParseTime(const std::string& utf8) const {
    const std::wstring text = ToWide(utf8);
    const Numbers numbers = SplitNumbers(text);
    // Hours and minutes are required; "14:05" gets zero seconds.
    if (numbers.values.size() < 2 || numbers.values.size() > 3) {
        return std::nullopt;
    }
    ClockTime time{numbers.values[0], numbers.values[1],
                   numbers.values.size() == 3 ? numbers.values[2] : 0};
    if (!numbers.letters.empty()) {
        const bool morning = Matches(numbers.letters, LocaleText(LOCALE_S1159));
        const bool afternoon = Matches(numbers.letters, LocaleText(LOCALE_S2359));
        // With a designator the hour must be on the 12-hour clock, so "15:00 PM" is refused.
        if ((!morning && !afternoon) || time.hour < 1 || time.hour > HoursPerHalfDay) {
            return std::nullopt;
        }
        // The remainder turns 12 into 0 before the half day is added: 12:30 AM gives hour 0, 12:30
        // PM gives 12 and 3:05 PM gives 15.
        time.hour = time.hour % HoursPerHalfDay + (afternoon ? HoursPerHalfDay : 0);
    }
    // Signs are skipped as punctuation, so no value is negative and upper bounds suffice; 24:00 is
    // refused.
    if (time.hour > 23 || time.minute > 59 || time.second > 59) {
        return std::nullopt;
    }
    return time;
}

std::string Win32UserLocale::FormatByteSize(uint64_t bytes) const {
    wchar_t text[64] = {};
    // The shell function takes a signed 64-bit size, hence the cast.
    StrFormatByteSizeW(static_cast<LONGLONG>(bytes), text, std::size(text));
    return FromWide(text);
}

}  // namespace glint
