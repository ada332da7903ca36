// SPDX-License-Identifier: GPL-3.0-or-later
#include "keystore/RegistryKeyStore.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <utility>

#include "io/WideText.h"

namespace glint {
namespace {

// Open-or-create with the rights to read, write and delete.
bool CreateOrOpen(HKEY parent, const char* subKey, HKEY& opened) {
    // Required by this call's argument list but not looked at: a key just created and one that was
    // there are treated alike. On success the caller owns `opened` and must close it.
    DWORD disposition = 0;
    return RegCreateKeyExA(parent, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                           nullptr, &opened, &disposition) == ERROR_SUCCESS;
}

HKEY Handle(void* key) {
    return static_cast<HKEY>(key);
}

ValueType TypeOf(DWORD registryType) {
    switch (registryType) {
        case REG_SZ:
        case REG_EXPAND_SZ:
            return ValueType::Text;
        case REG_DWORD:
            return ValueType::Number;
        default:
            return ValueType::Other;
    }
}

// The registry says no more than that it failed; the settings' own message says the rest.
Status Refused() {
    return Failure({});
}

}  // namespace

RegistryKeyStore::RegistryKeyStore(std::string parent, std::string name)
    : parentKey(std::move(parent)), keyName(std::move(name)) {}

// A destructor cannot report a failure, so the result is dropped. After an explicit CloseKey this
// does nothing, because `key` is already null.
RegistryKeyStore::~RegistryKeyStore() {
    (void)CloseKey();
}

Expected<OpenedKey> RegistryKeyStore::OpenKey() {
    // A second call keeps the handle already held; opening again would overwrite it and leak it.
    if (key != nullptr) {
        return OpenedKey{};
    }
    HKEY opened = nullptr;
    // The same key the registry reaches through "\SOFTWARE\Glintreel_tpdata".
    const std::string path = parentKey + "\\" + keyName;
    if (!CreateOrOpen(HKEY_CURRENT_USER, path.c_str(), opened)) {
        return Refused();
    }
    key = opened;
    return OpenedKey{};
}

std::optional<ValueInfo> RegistryKeyStore::QueryValue(const std::string& name, uint8_t* buffer,
                                                      size_t bufferSize) {
    if (key == nullptr) {
        return std::nullopt;
    }
    const std::wstring wideName = ToWide(name);
    DWORD type = REG_NONE;
    DWORD size = 0;
    // Called without a buffer, this yields just the type and the size in bytes, which decide how
    // the value is read below.
    if (RegQueryValueExW(Handle(key), wideName.c_str(), nullptr, &type, nullptr, &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    if (type != REG_SZ) {
        // `size` now tells the registry how much room the caller has and comes back as the bytes
        // stored, 4 for a REG_DWORD. A buffer that is too small makes the call fail, and the value
        // is reported as absent.
        size = static_cast<DWORD>(bufferSize);
        if (RegQueryValueExW(Handle(key), wideName.c_str(), nullptr, &type, buffer, &size) !=
            ERROR_SUCCESS) {
            return std::nullopt;
        }
        return ValueInfo{TypeOf(type), static_cast<size_t>(size)};
    }
    // Texts are UTF-16 in the registry and UTF-8 in the program; the limits count UTF-8 bytes.
    std::wstring wide(size / sizeof(wchar_t) + 1, L'\0');
    // One unit more than the stored size, since the registry may hold a text without its
    // terminating zero. For `ab` stored with its zero, 6 bytes give 4 units, so 8 bytes are
    // offered here. If the value has outgrown that since the first call, the read fails.
    size = static_cast<DWORD>(wide.size() * sizeof(wchar_t));
    if (RegQueryValueExW(Handle(key), wideName.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(wide.data()), &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // Cuts at the first zero, or at the end of what was read if there is none. In the example
    // above that is the smaller of 2 and 3, leaving `ab`.
    wide.resize(std::min<size_t>(wcsnlen(wide.c_str(), wide.size()), size / sizeof(wchar_t)));
    const std::string text = FromWide(wide);
    // The terminating zero must fit too and is counted in the returned size: `ab` needs 3 bytes. A
    // longer text is refused whole rather than cut.
    if (text.size() + 1 > bufferSize) {
        return std::nullopt;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return ValueInfo{ValueType::Text, text.size() + 1};
}

// Asks for neither type nor data, so a value of any type counts, even a text too long for a
// caller's QueryValue buffer.
bool RegistryKeyStore::HasValue(const std::string& name) {
    return key != nullptr && RegQueryValueExW(Handle(key), ToWide(name).c_str(), nullptr, nullptr,
                                              nullptr, nullptr) == ERROR_SUCCESS;
}

Status RegistryKeyStore::SetTextValue(const std::string& name, const std::string& text) {
    HKEY second = nullptr;
    // The empty subkey name stands for the key itself, so `second` is another handle to it.
    if (key == nullptr || !CreateOrOpen(Handle(key), "", second)) {
        return Refused();
    }
    const std::wstring wide = ToWide(text);
    // The size is in bytes and includes the terminating zero: `ab` is stored as (2 + 1) * 2 = 6
    // bytes.
    const LONG result = RegSetValueExW(second, ToWide(name).c_str(), 0, REG_SZ,
                                       reinterpret_cast<const BYTE*>(wide.c_str()),
                                       static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(second);
    return result == ERROR_SUCCESS ? Status() : Refused();
}

Status RegistryKeyStore::SetNumberValue(const std::string& name, int32_t value) {
    if (key == nullptr) {
        return Refused();
    }
    // REG_DWORD is little-endian, which is the machine's order on Windows.
    const DWORD bits = static_cast<DWORD>(value);
    // The sign survives as a bit pattern: -1 is stored as 0xFFFFFFFF.
    const LONG result = RegSetValueExA(Handle(key), name.c_str(), 0, REG_DWORD,
                                       reinterpret_cast<const BYTE*>(&bits), sizeof bits);
    return result == ERROR_SUCCESS ? Status() : Refused();
}

Status RegistryKeyStore::CloseKey() {
    if (key == nullptr) {
        return {};
    }
    const LONG result = RegCloseKey(Handle(key));
    // Cleared even when closing failed, so that the same handle is never closed twice.
    key = nullptr;
    return result == ERROR_SUCCESS ? Status() : Refused();
}

// Works without an open session, since it goes through the parent key. It leaves `key` alone;
// Windows removes a deleted key for good once the last handle to it is closed.
DeleteOutcome RegistryKeyStore::DeleteKey() {
    HKEY parent = nullptr;
    if (!CreateOrOpen(HKEY_CURRENT_USER, parentKey.c_str(), parent)) {
        return DeleteOutcome::AccessError;
    }
    // Fails, and so gives NotPossible, when the key does not exist or still has subkeys.
    const LONG result = RegDeleteKeyA(parent, keyName.c_str());
    RegCloseKey(parent);
    return result == ERROR_SUCCESS ? DeleteOutcome::Removed : DeleteOutcome::NotPossible;
}

}  // namespace glint
