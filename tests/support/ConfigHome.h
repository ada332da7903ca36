// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdlib>
#include <optional>
#include <string>

namespace glint::test {

// Points XDG_CONFIG_HOME at `folder` for one scope, so no test reaches the user's settings.
class ScopedConfigHome {
public:
    explicit ScopedConfigHome(const std::string& folder) {
        if (const char* old = std::getenv(Variable)) {
            previous = old;
        }
        setenv(Variable, folder.c_str(), 1);
    }
    ~ScopedConfigHome() {
        if (previous) {
            setenv(Variable, previous->c_str(), 1);
        } else {
            unsetenv(Variable);
        }
    }
    ScopedConfigHome(const ScopedConfigHome&) = delete;
    ScopedConfigHome& operator=(const ScopedConfigHome&) = delete;

private:
    static constexpr const char* Variable = "XDG_CONFIG_HOME";
    std::optional<std::string> previous;
};

}  // namespace glint::test
