// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <random>
#include <string>
#include <vector>

#include "keystore/RegistryKeyStore.h"
#include "tests/keystore/NativeKey.h"

namespace glint::test {
namespace {

// Gives the shared key store tests a registry key of their own below a common parent. Sessions go
// through the store under test, while planting and inspecting use the registry calls directly and
// open and close the key each time. Put creates the key when needed, the other direct calls only
// open it, and the destructor deletes it.
constexpr const char* TestParent = "Software\\Glintreel_tests";

// Values planted and read with the registry's own calls, beside the store under test.
class RegistryKey : public KeyUnderTest {
public:
    // A random number in the name keeps test runs at the same time from sharing a key.
    RegistryKey() : name("key-" + std::to_string(std::random_device()())) {}
    ~RegistryKey() override {
        // The store is destroyed before the key is deleted, so it does not outlive the key it
        // works on.
        store.reset();
        HKEY parent = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, TestParent, 0, KEY_ALL_ACCESS, &parent) ==
            ERROR_SUCCESS) {
            RegDeleteKeyA(parent, name.c_str());
            RegCloseKey(parent);
        }
    }

    SettingsKeyStore& Session() override {
        store = std::make_unique<RegistryKeyStore>(TestParent, name);
        return *store;
    }
    void PutText(const std::string& value, const std::string& text) override {
        // The size of a REG_SZ value includes the closing zero, so "abc" is stored as 4 bytes.
        Put(value, REG_SZ, text.c_str(), text.size() + 1);
    }
    void PutNumber(const std::string& value, int32_t number) override {
        // The registry holds unsigned numbers: -1 is stored as 4294967295, and Number casts it
        // back.
        const auto bits = static_cast<DWORD>(number);
        Put(value, REG_DWORD, &bits, sizeof bits);
    }
    void Erase(const std::string& value) override {
        if (HKEY key = Open()) {
            RegDeleteValueA(key, value.c_str());
            RegCloseKey(key);
        }
    }
    std::optional<std::string> Text(const std::string& value) override {
        // As long as the value is: the tests store texts far beyond any limit of the program.
        const long size = Query(value, REG_SZ, nullptr, 0);
        if (size < 0) {
            return std::nullopt;
        }
        // Stored text need not end with a zero, so one more byte is kept for it.
        std::vector<char> buffer(static_cast<size_t>(size) + 1, '\0');
        if (Query(value, REG_SZ, buffer.data(), static_cast<size_t>(size)) < 0) {
            return std::nullopt;
        }
        return std::string(buffer.data());
    }
    std::optional<int32_t> Number(const std::string& value) override {
        DWORD bits = 0;
        // A failed query gives -1, which also differs from the 4 bytes expected, so one comparison
        // covers both cases.
        if (Query(value, REG_DWORD, &bits, sizeof bits) != sizeof bits) {
            return std::nullopt;
        }
        return static_cast<int32_t>(bits);
    }
    size_t ValueCount() override {
        // The count stays 0 when the key cannot be opened.
        DWORD count = 0;
        if (HKEY key = Open()) {
            RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                             nullptr, nullptr, nullptr, nullptr);
            RegCloseKey(key);
        }
        return count;
    }
    bool Exists() override {
        HKEY key = Open();
        if (key != nullptr) {
            RegCloseKey(key);
        }
        return key != nullptr;
    }

private:
    std::string Path() const { return std::string(TestParent) + "\\" + name; }
    // The caller must close the key it gets; null means there is none to close.
    HKEY Open() {
        HKEY key = nullptr;
        return RegOpenKeyExA(HKEY_CURRENT_USER, Path().c_str(), 0, KEY_ALL_ACCESS, &key) ==
                       ERROR_SUCCESS
                   ? key
                   : nullptr;
    }
    void Put(const std::string& value, DWORD type, const void* data, size_t size) {
        HKEY key = nullptr;
        // This opens the key or creates it, parent included, so values can be planted before a
        // session exists.
        if (RegCreateKeyExA(HKEY_CURRENT_USER, Path().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr) == ERROR_SUCCESS) {
            RegSetValueExA(key, value.c_str(), 0, type, static_cast<const BYTE*>(data),
                           static_cast<DWORD>(size));
            RegCloseKey(key);
        }
    }
    // The size of the data read when the value has `type`; -1 otherwise.
    long Query(const std::string& value, DWORD type, void* data, size_t size) {
        HKEY key = Open();
        if (key == nullptr) {
            return -1;
        }
        DWORD found = REG_NONE;
        // The call reads the buffer's size from here and puts the size of the data in its place.
        auto got = static_cast<DWORD>(size);
        const LONG result =
            RegQueryValueExA(key, value.c_str(), nullptr, &found, static_cast<BYTE*>(data), &got);
        RegCloseKey(key);
        return result == ERROR_SUCCESS && found == type ? static_cast<long>(got) : -1;
    }

    std::string name;
    std::unique_ptr<RegistryKeyStore> store;
};

}  // namespace

const char* const NativeKeyName = "Registry";

std::unique_ptr<KeyUnderTest> MakeNativeKey() {
    return std::make_unique<RegistryKey>();
}

}  // namespace glint::test
