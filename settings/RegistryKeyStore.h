// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "settings/SettingsKeyStore.h"

namespace glint {

// The key HKEY_CURRENT_USER\SOFTWARE\Glintreel_tpdata: texts as REG_SZ, numbers as REG_DWORD.
class RegistryKeyStore : public SettingsKeyStore {
public:
    RegistryKeyStore() = default;
    ~RegistryKeyStore() override;
    RegistryKeyStore(const RegistryKeyStore&) = delete;
    RegistryKeyStore& operator=(const RegistryKeyStore&) = delete;

    bool OpenKey() override;
    std::optional<ValueInfo> QueryValue(const std::string& name, uint8_t* buffer,
                                        size_t bufferSize) override;
    // Written through a second handle to the key, closed right after.
    bool SetTextValue(const std::string& name, const std::string& text) override;
    bool SetNumberValue(const std::string& name, int32_t value) override;
    bool CloseKey() override;
    DeleteOutcome DeleteKey() override;

private:
    void* key = nullptr;  // the open HKEY; windows.h stays out of this header
};

}  // namespace glint
