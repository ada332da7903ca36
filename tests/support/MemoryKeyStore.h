// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <map>
#include <string>
#include <vector>

#include "keystore/SettingsKeyStore.h"

namespace glint::test {

// A key held in memory, for tests of the load and save logic and of the dialogs. Values keep
// their raw bytes, so a test can plant any type and size; failures can be switched on.
class MemoryKeyStore : public SettingsKeyStore {
public:
    using Value = StoredValue;

    Expected<OpenedKey> OpenKey() override;
    std::optional<ValueInfo> QueryValue(const std::string& name, uint8_t* buffer,
                                        size_t bufferSize) override;
    bool HasValue(const std::string& name) override { return open && values.count(name) != 0; }
    Status SetTextValue(const std::string& name, const std::string& text) override;
    Status SetNumberValue(const std::string& name, int32_t value) override;
    Status CloseKey() override;
    DeleteOutcome DeleteKey() override;

    // The contents, to look at and to plant.
    bool Exists() const { return exists; }
    const StoredValues& Values() const { return values; }
    void PutValue(const std::string& name, ValueType type, std::vector<uint8_t> data);
    void EraseValue(const std::string& name) { values.erase(name); }
    std::optional<std::string> TextOf(const std::string& name) const;
    std::optional<int32_t> NumberOf(const std::string& name) const;

    // Counts the copies asked for and names them "copy 1", "copy 2", ...
    Expected<std::string> KeepCopy() override {
        if (failCopy) {
            return Failure("no room for a copy");
        }
        keptCopies.push_back(values);
        return "copy " + std::to_string(keptCopies.size());
    }

    std::vector<StoredValues> keptCopies;  // the values as each copy kept them
    bool failCopy = false;

    std::string damage;  // what OpenKey reports, as a damaged file would
    bool failOpen = false;
    bool failWrites = false;
    bool failClose = false;
    int writeCount = 0;  // writes attempted since construction

private:
    StoredValues values;
    bool exists = false;
    bool open = false;
};

}  // namespace glint::test
