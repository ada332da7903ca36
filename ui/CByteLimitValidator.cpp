// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CByteLimitValidator.h"

#include <QLineEdit>

#include "dialog/TextFit.h"

namespace glint {

CByteLimitValidator::CByteLimitValidator(int byteLimit, QLineEdit* edit)
    : QValidator(edit), maxBytes(byteLimit), shown(edit->text().toStdString()) {
    // The validator sees only the text after a change; the text before it comes from here.
    connect(edit, &QLineEdit::textChanged, this,
            [this](const QString& text) { shown = text.toStdString(); });
}

QValidator::State CByteLimitValidator::validate(QString& input, int& position) const {
    const std::string after = input.toStdString();
    if (after.size() <= static_cast<size_t>(maxBytes)) {
        return Acceptable;
    }
    const FittedText fitted = FitEditChange(shown, after, static_cast<size_t>(maxBytes));
    if (fitted.text != after) {
        input = QString::fromStdString(fitted.text);
        position = static_cast<int>(
            QString::fromStdString(fitted.text.substr(0, fitted.insertionEnd)).size());
    }
    return Acceptable;
}

}  // namespace glint
