// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "io/Status.h"

namespace glint {

enum class ValueType { Text, Number, Other };

// What a query found: the value's type and the number of data bytes copied (a text counts its
// terminating zero byte, a number is 4 little-endian bytes).
struct ValueInfo {
    ValueType type;
    size_t size;
};

// A value as a key holds it: its type and the data bytes a query copies out.
struct StoredValue {
    ValueType type;
    std::vector<uint8_t> data;
};
using StoredValues = std::map<std::string, StoredValue>;

// A text's data with its terminating zero byte; a number's as 4 little-endian bytes.
StoredValue TextValue(const std::string& text);
StoredValue NumberValue(int32_t number);
// What QueryValue does on a map of values: empty when `name` is missing or its data is longer
// than `bufferSize`.
std::optional<ValueInfo> CopyStoredValue(const StoredValues& values, const std::string& name,
                                         uint8_t* buffer, size_t bufferSize);

enum class DeleteOutcome { Removed, NotPossible, AccessError };

// What opening a key found. When its stored values could not be read at all (a damaged file),
// `damage` is a sentence saying so and where a copy of them is kept; such a key is opened empty
// and is only replaced when every value is saved on purpose. Empty for a readable key.
struct OpenedKey {
    std::string damage;
};

// One key of named values, as the settings are kept: the registry on Windows, a file elsewhere.
// A session is OpenKey, any queries and writes, CloseKey.
class SettingsKeyStore {
public:
    virtual ~SettingsKeyStore() = default;

    // Each failure carries a sentence naming the file or key, or an empty one where the store
    // cannot say more than that it failed.

    // Opens the key, creating it when it does not exist; fails when it can be neither.
    [[nodiscard]] virtual Expected<OpenedKey> OpenKey() = 0;
    // Copies the value's data into `buffer`. Empty when the value is missing or its data is
    // longer than `bufferSize`.
    virtual std::optional<ValueInfo> QueryValue(const std::string& name, uint8_t* buffer,
                                                size_t bufferSize) = 0;
    // Whether the key holds a value of that name, of whatever type or size.
    virtual bool HasValue(const std::string& name) = 0;
    virtual Status SetTextValue(const std::string& name, const std::string& text) = 0;
    virtual Status SetNumberValue(const std::string& name, int32_t value) = 0;
    // Ends the session; fails when what was written could not be kept.
    virtual Status CloseKey() = 0;
    // Removes the whole key with its values; NotPossible when it does not exist or cannot be
    // removed, AccessError when the place that holds it cannot be reached.
    virtual DeleteOutcome DeleteKey() = 0;

    // While open: keeps the key as OpenKey read it aside, before values the program cannot use
    // are replaced; where it is kept, or empty where this store keeps no copies.
    virtual Expected<std::string> KeepCopy() { return std::string(); }
};

}  // namespace glint
