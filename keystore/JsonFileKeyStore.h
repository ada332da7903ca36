// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <map>
#include <utility>
#include <vector>

#include "keystore/SettingsKeyStore.h"

namespace glint {

// The key as one JSON file: an object with a member per value, a text as a string, a number
// as an integer. A session reads the file under an advisory lock (`path` + ".lock") and, at
// CloseKey, re-reads it under the lock, applies only the values it set and replaces the file
// atomically, so programs sharing the file never lose or corrupt it; members it did not set
// are written back byte for byte. A lock file that a session made is removed again before its
// lock is released, and DeleteKey removes it too. Only a regular file is read; one that is not
// valid JSON, nests deeper than MaxJsonDepth or is larger than 1 MiB opens as an empty key with
// its damage told; its bytes are first kept as `path` + ".bad" (".bad.2", ".bad.3", ... when
// earlier copies differ, never replacing one). A name given twice is a value of no known type.
class JsonFileKeyStore : public SettingsKeyStore {
public:
    explicit JsonFileKeyStore(std::string path);
    ~JsonFileKeyStore() override;
    JsonFileKeyStore(const JsonFileKeyStore&) = delete;
    JsonFileKeyStore& operator=(const JsonFileKeyStore&) = delete;

    Expected<OpenedKey> OpenKey() override;
    std::optional<ValueInfo> QueryValue(const std::string& name, uint8_t* buffer,
                                        size_t bufferSize) override;
    bool HasValue(const std::string& name) override;
    Status SetTextValue(const std::string& name, const std::string& text) override;
    Status SetNumberValue(const std::string& name, int32_t value) override;
    Status CloseKey() override;
    DeleteOutcome DeleteKey() override;
    Expected<std::string> KeepCopy() override;

private:
    using Value = StoredValue;

    void NoteDamage(const std::string& why);
    Status WriteMerged();

    std::string path;
    std::string lockPath;
    bool open = false;
    bool createdKey = false;
    StoredValues values;
    std::vector<std::pair<std::string, Value>> written;  // in the order they were set
    std::string damage;
    std::string readBytes;  // the file as OpenKey read it, for KeepCopy
    bool readTooLarge = false;
};

}  // namespace glint
