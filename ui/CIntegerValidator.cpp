// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CIntegerValidator.h"

#include "dialog/IntegerEditText.h"

namespace glint {

CIntegerValidator::CIntegerValidator(bool allowNegative, QObject* parent)
    : QValidator(parent), negativeAllowed(allowNegative) {}

// Acceptable rather than Intermediate for a text such as "-": the exchange names what is
// wrong when the value is taken, and Enter still reaches the dialog's default button.
QValidator::State CIntegerValidator::validate(QString& input, int&) const {
    return IsIntegerInput(input.toStdString(), negativeAllowed) ? Acceptable : Invalid;
}

}  // namespace glint
