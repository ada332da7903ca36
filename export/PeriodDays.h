// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "datetime/COleDateTime.h"

namespace glint {

// Periods beyond this many days are not searched day by day; they are long past any real
// archive.
inline constexpr int MaxDaysSearched = 40000;

// Calls `visit` with the midnight of each day from the calendar day of `first` to `last`, in
// order, until it returns false. Nothing for an invalid date.
template <class Visit>
void ForEachDayOfPeriod(const COleDateTime& first, const COleDateTime& last, Visit&& visit) {
    const COleDateTime firstDay(first.GetYear(), first.GetMonth(), first.GetDay(), 0, 0, 0);
    if (!firstDay.IsValid() || !last.IsValid()) {
        return;
    }
    COleDateTime day = firstDay;
    for (int days = 0; days < MaxDaysSearched && day.GetOleDate() <= last.GetOleDate(); ++days) {
        if (!visit(day)) {
            return;
        }
        day = firstDay + COleDateTimeSpan(days + 1.0);
    }
}

}  // namespace glint
