// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "io/Status.h"

namespace glint::test {

// Empty for a success, else the failure's sentence ("(failed without a message)" when it has
// none), so that a test compares and prints outcomes as text.
inline std::string FailureText(const Status& status) {
    if (status.Ok()) {
        return {};
    }
    return status.Message().empty() ? "(failed without a message)" : status.Message();
}

template <typename T>
std::string FailureText(const Expected<T>& expected) {
    return FailureText(expected.Error());
}

}  // namespace glint::test
