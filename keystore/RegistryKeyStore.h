// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "keystore/SettingsKeyStore.h"
#include "keystore/UserSettings.h"

namespace glint {

// A key under HKEY_CURRENT_USER, by default SOFTWARE\Glintreel_tpdata: texts as REG_SZ,
// numbers as REG_DWORD. Texts are written and read as UTF-16, whatever the system's code page.
// `parentKey` is created when missing, as the registry does on open.
class RegistryKeyStore : public SettingsKeyStore {
public:
    explicit RegistryKeyStore(std::string parentKey = "Software",
                              std::string keyName = SettingsKeyName);
    ~RegistryKeyStore() override;
    RegistryKeyStore(const RegistryKeyStore&) = delete;
    RegistryKeyStore& operator=(const RegistryKeyStore&) = delete;

    Expected<OpenedKey> OpenKey() override;
    std::optional<ValueInfo> QueryValue(const std::string& name, uint8_t* buffer,
                                        size_t bufferSize) override;
    // Written through a second handle to the key, closed right after.
    bool HasValue(const std::string& name) override;
    Status SetTextValue(const std::string& name, const std::string& text) override;
    Status SetNumberValue(const std::string& name, int32_t value) override;
    Status CloseKey() override;
    DeleteOutcome DeleteKey() override;

private:
    std::string parentKey;
    std::string keyName;
    void* key = nullptr;  // the open HKEY; windows.h stays out of this header
};

}  // namespace glint
