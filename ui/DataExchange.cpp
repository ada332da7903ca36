// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DataExchange.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <limits>

#include "ui/CByteLimitValidator.h"
#include "ui/DateTimeText.h"
#include "ui/DialogBuilder.h"
#include "ui/IntegerText.h"

namespace glint {

namespace {

// Moves values between a dialog's controls and the fields of a record, in the direction fixed at
// construction, so one list of calls can serve both loading and reading. Each exchange does
// nothing when Skipped() says so. On reading, text that gives no valid value goes to Fail(), which
// notes the control, shows the message and, unless probing, puts the focus there.
constexpr int32_t CheckFieldMaximum = 2;

// Exclusivity is restored only where it was on, so a group that allows several checked buttons
// stays that way.
void SetRadioChecked(QRadioButton& button, bool checked) {
    QButtonGroup* group = button.group();
    const bool exclusive = group != nullptr && group->exclusive();
    // An exclusive group never lets its checked button go; none selected is a valid state.
    if (exclusive) {
        group->setExclusive(false);
    }
    button.setChecked(checked);
    if (exclusive) {
        group->setExclusive(true);
    }
}

}  // namespace

// Any direction but IntoControls reads the controls; Probe differs only in what Fail() does after
// its message.
DataExchange::DataExchange(QDialog& owner, const DialogTemplate& controls,
                           ExchangeDirection direction, MessageService& messageService,
                           QLocale textLocale)
    : dialog(owner),
      dialogTemplate(controls),
      intoControls(direction == ExchangeDirection::IntoControls),
      probing(direction == ExchangeDirection::Probe),
      messages(messageService),
      locale(std::move(textLocale)) {}

void DataExchange::ExchangeText(const TextLimit& limit, std::string& field) {
    auto* edit = DialogItemAs<QLineEdit>(dialog, limit.dialogId);
    if (Skipped() || edit == nullptr) {
        return;
    }
    if (intoControls) {
        if (edit->validator() == nullptr) {
            // Set once, on the first load, and owned by the edit. The limit is in bytes, while
            // QLineEdit's own maximum length counts characters: "ü" is one character but two bytes
            // in UTF-8.
            edit->setValidator(new CByteLimitValidator(static_cast<int>(limit.maxBytes), edit));
        }
        edit->setText(QString::fromStdString(field));
        edit->setCursorPosition(0);
    } else {
        field = edit->text().toStdString();
    }
}

void DataExchange::ExchangeInteger(const IntegerLimit& limit, int32_t& field) {
    const int id = limit.dialogId;
    const int minimum = limit.minimum;
    const int maximum = limit.maximum;
    auto* edit = DialogItemAs<QLineEdit>(dialog, id);
    if (Skipped() || edit == nullptr) {
        return;
    }
    if (intoControls) {
        edit->setText(QString::number(field));
        return;
    }
    const std::optional<int64_t> number = ParseIntegerText(edit->text());
    if (!number) {
        Fail(id, IntegerMessage());
        return;
    }
    // Checked in 64 bits before the cast, which would turn 3000000000 into -1294967296.
    if (*number < std::numeric_limits<int32_t>::min() ||
        *number > std::numeric_limits<int32_t>::max()) {
        Fail(id, RangeMessage(minimum, maximum));
        return;
    }
    // Stored before the limits are checked: with limits 1 to 100, "250" fails but leaves 250 in
    // the field, while "abc" or 3000000000 leaves the old value.
    field = static_cast<int32_t>(*number);
    if (field < minimum || field > maximum) {
        Fail(id, RangeMessage(minimum, maximum));
    }
}

void DataExchange::ExchangeDateTime(int id, COleDateTime& field) {
    auto* edit = DialogItemAs<QLineEdit>(dialog, id);
    if (Skipped() || edit == nullptr) {
        return;
    }
    if (intoControls) {
        edit->setText(FormatDateTimeText(field, locale));
        edit->setCursorPosition(0);  // a long date-time shows its start
        return;
    }
    const std::optional<COleDateTime> value = ParseDateTimeText(edit->text(), locale);
    if (!value) {
        // Unlike a failed integer, a failed date-time does not keep the old value.
        field = COleDateTime::Invalid();
        Fail(id, DateTimeMessage(locale));
        return;
    }
    field = *value;
}

// The field holds a position within the group, not a control id: the third button checked reads as
// 2, none checked as -1. On loading, a value outside the group, such as -1, clears every button
// found.
void DataExchange::ExchangeRadio(int firstId, int32_t& field) {
    if (Skipped()) {
        return;
    }
    const std::vector<int> ids = RadioGroupIds(dialogTemplate, firstId);
    if (!intoControls) {
        field = -1;
    }
    for (int position = 0; position < static_cast<int>(ids.size()); ++position) {
        auto* button = DialogItemAs<QRadioButton>(dialog, ids[position]);
        if (button == nullptr) {
            // A missing button still uses up its position, so the numbers of the others do not
            // shift.
            continue;
        }
        if (intoControls) {
            SetRadioChecked(*button, position == field);
        } else if (button->isChecked()) {
            field = position;
        }
    }
}

void DataExchange::ExchangeCheck(int id, int32_t& field) {
    auto* box = DialogItemAs<QCheckBox>(dialog, id);
    if (Skipped() || box == nullptr) {
        return;
    }
    if (intoControls) {
        // Corrects the record itself even while loading: -1 or 3 becomes 0. A 2 is let through but
        // shows as unchecked, and reading the box back then gives 0.
        if (field < 0 || field > CheckFieldMaximum) {
            field = 0;
        }
        box->setChecked(field == 1);
    } else {
        field = box->isChecked() ? 1 : 0;
    }
}

void DataExchange::Fail(int id, const QString& message) {
    failed = true;
    failedId = id;
    messages.ShowMessageBox(&dialog, message, MessageIcon::Exclamation, MessageButtons::Ok);
    // A probe leaves focus and selection where the user has them.
    if (probing) {
        return;
    }
    if (QWidget* control = DialogItem(dialog, id)) {
        control->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->selectAll();
        }
    }
}

}  // namespace glint
