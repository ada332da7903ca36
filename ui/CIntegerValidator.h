// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QValidator>

namespace glint {

// Lets an integer edit take only text that can still become a value (IsIntegerInput): a letter,
// a second sign or a minus where the range has no negative value is refused as it is typed.
class CIntegerValidator : public QValidator {
public:
    CIntegerValidator(bool negativeAllowed, QObject* parent);
    State validate(QString& input, int& position) const override;

private:
    bool negativeAllowed;
};

}  // namespace glint
