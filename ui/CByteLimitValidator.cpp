// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CByteLimitValidator.h"

namespace glint {

CByteLimitValidator::CByteLimitValidator(int byteLimit, QObject* parent)
    : QValidator(parent), maxBytes(byteLimit) {}

QValidator::State CByteLimitValidator::validate(QString& input, int&) const {
    return input.toUtf8().size() <= maxBytes ? Acceptable : Invalid;
}

}  // namespace glint
