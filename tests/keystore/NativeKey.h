// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "keystore/SettingsKeyStore.h"

namespace glint::test {

// A key as the tests see it: sessions through a store, and direct access to plant or inspect
// stored values around them.
class KeyUnderTest {
public:
    virtual ~KeyUnderTest() = default;
    virtual SettingsKeyStore& Session() = 0;
    virtual void PutText(const std::string& name, const std::string& text) = 0;
    virtual void PutNumber(const std::string& name, int32_t value) = 0;
    virtual void Erase(const std::string& name) = 0;
    virtual std::optional<std::string> Text(const std::string& name) = 0;
    virtual std::optional<int32_t> Number(const std::string& name) = 0;
    virtual size_t ValueCount() = 0;
    virtual bool Exists() = 0;
};

// The platform's own back end on a key of the test's own, removed at the end: a JSON file in a
// temporary folder on POSIX, a registry key under HKEY_CURRENT_USER\Software\Glintreel_tests on
// Windows. Never the user's settings.
std::unique_ptr<KeyUnderTest> MakeNativeKey();
extern const char* const NativeKeyName;

}  // namespace glint::test
