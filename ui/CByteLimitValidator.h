// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QValidator>

namespace glint {

// Limits an edit to a number of bytes of its UTF-8 text, the form in which texts are stored
// and written: an edit that would exceed it is refused whole, so no character is ever cut.
class CByteLimitValidator : public QValidator {
public:
    CByteLimitValidator(int maxBytes, QObject* parent);
    State validate(QString& input, int& position) const override;

private:
    int maxBytes;
};

}  // namespace glint
