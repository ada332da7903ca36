// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/DataExchange.h"

#include <limits>

#include "dialog/DateTimeText.h"
#include "dialog/IntegerEditText.h"

namespace glint {

namespace {

// Moves single values between a record's fields and dialog controls, in the direction fixed at
// construction. Each step first asks Skipped, then either fills its control or reads and validates
// it. Fail adds to the shared failure list, and that list is what makes later steps do nothing
// when stopping at the first failure, so the order of the calls decides which control is reported.
constexpr int32_t CheckFieldMaximum = 2;

}  // namespace

DataExchange::DataExchange(DialogWindow& dialogWindow, const DialogTemplate& controls,
                           const UserLocale& textLocale, ExchangeDirection direction,
                           FailureHandling onFailure)
    : window(dialogWindow),
      dialogTemplate(controls),
      locale(textLocale),
      intoControls(direction == ExchangeDirection::IntoControls),
      stopAtFirst(onFailure == FailureHandling::StopAtFirst) {}

// Never true with KeepFieldAndGoOn, so there every control gets its turn and several failures can
// collect.
bool DataExchange::Skipped() const {
    return stopAtFirst && Failed();
}

void DataExchange::ExchangeText(int id, const TextLimit& limit, std::string& field) {
    if (Skipped()) {
        return;
    }
    if (intoControls) {
        window.LimitText(id, limit.maxBytes);
        window.SetItemText(id, field);
    } else {
        field = window.GetItemText(id);
    }
}

void DataExchange::ExchangeInteger(int id, const IntegerLimit& limit, int32_t& field) {
    if (Skipped()) {
        return;
    }
    if (intoControls) {
        window.AcceptIntegerInput(id, limit.minimum < 0);
        window.SetItemText(id, std::to_string(field));
        return;
    }
    const std::optional<int64_t> number = ParseIntegerText(window.GetItemText(id));
    if (!number) {
        Fail(id, IntegerMessage());
        return;
    }
    const bool inRange = *number >= limit.minimum && *number <= limit.maximum;
    // With a limit of 0 to 65535, a typed 70000 is stored when stopping at the first failure but
    // leaves the field alone otherwise; both report the range. The 32-bit test keeps the cast from
    // changing the number.
    if (stopAtFirst && *number >= std::numeric_limits<int32_t>::min() &&
        *number <= std::numeric_limits<int32_t>::max()) {
        field = static_cast<int32_t>(*number);
    } else if (inRange) {
        field = static_cast<int32_t>(*number);
    }
    if (!inRange) {
        Fail(id, RangeMessage(limit.minimum, limit.maximum));
    }
}

void DataExchange::ExchangeDateTime(int id, COleDateTime& field) {
    if (Skipped()) {
        return;
    }
    if (intoControls) {
        window.SetItemText(id, FormatDateTimeText(field, locale));
        return;
    }
    // A time typed alone keeps the day the field showed: a day in 1899 is never meant.
    const std::optional<COleDateTime> value =
        ParseDateTimeText(window.GetItemText(id), locale, field);
    if (!value) {
        if (stopAtFirst) {
            field = COleDateTime::Invalid();
        }
        Fail(id, DateTimeMessage(locale));
        return;
    }
    field = *value;
}

void DataExchange::ExchangeRadio(int firstId, int32_t& field) {
    if (Skipped()) {
        return;
    }
    const std::vector<int> ids = RadioGroupIds(dialogTemplate, firstId);
    // Cleared first, so that -1 remains when the loop finds no selected button.
    if (!intoControls) {
        field = -1;
    }
    for (int position = 0; position < static_cast<int>(ids.size()); ++position) {
        // A field that matches no position, such as -1, unchecks the whole group.
        if (intoControls) {
            window.SetChecked(ids[position], position == field);
        } else if (window.IsChecked(ids[position])) {
            field = position;
        }
    }
}

void DataExchange::ExchangeCheck(int id, int32_t& field) {
    if (Skipped()) {
        return;
    }
    if (intoControls) {
        // This writes to the record even on the way into the controls. A field of 2 is kept but
        // shown unticked, and reads back as 0.
        if (field < 0 || field > CheckFieldMaximum) {
            field = 0;
        }
        window.SetChecked(id, field == 1);
    } else {
        field = window.IsChecked(id) ? 1 : 0;
    }
}

void DataExchange::Fail(int id, std::string message) {
    failures.push_back({id, std::move(message)});
}

}  // namespace glint
