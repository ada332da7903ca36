// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QValidator>
#include <string>

class QLineEdit;

namespace glint {

// Limits an edit to a number of bytes of its UTF-8 text, the form in which texts are stored
// and written: of what is typed, pasted or dropped, as much as fits is taken, never half a
// character (FitEditChange).
class CByteLimitValidator : public QValidator {
public:
    CByteLimitValidator(int maxBytes, QLineEdit* edit);
    State validate(QString& input, int& position) const override;

private:
    int maxBytes;
    std::string shown;  // the edit's text before the change being validated
};

}  // namespace glint
