// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace glint {

// The outcome of a call that can fail: success, or a failure with the sentence that says what
// failed, naming the file and what is wrong (empty only where the failing part knows no more).
class [[nodiscard]] Status {
public:
    Status() = default;
    static Status Failure(std::string message) {
        Status status;
        status.failed = true;
        status.text = std::move(message);
        return status;
    }
    bool Ok() const { return !failed; }
    const std::string& Message() const { return text; }

private:
    std::string text;
    bool failed = false;
};

inline Status Failure(std::string message) {
    return Status::Failure(std::move(message));
}

// A value, or the failure that left none.
template <typename T>
class [[nodiscard]] Expected {
public:
    Expected(T result) : value(std::move(result)) {}
    Expected(Status failure) : status(std::move(failure)) { assert(!status.Ok()); }

    bool Ok() const { return value.has_value(); }
    const Status& Error() const { return status; }
    const std::string& Message() const { return status.Message(); }
    T& operator*() { return *value; }
    const T& operator*() const { return *value; }
    T* operator->() { return &*value; }
    const T* operator->() const { return &*value; }

private:
    std::optional<T> value;
    Status status;
};

}  // namespace glint
