// SPDX-License-Identifier: GPL-3.0-or-later
#include "keystore/SettingsKeyStore.h"

#include <algorithm>

#include "io/LittleEndian.h"

namespace glint {

// Turns texts and numbers into the data bytes of stored values, and copies a value from a map of
// them into a caller's buffer.
StoredValue TextValue(const std::string& text) {
    StoredValue value{ValueType::Text, std::vector<uint8_t>(text.begin(), text.end())};
    value.data.push_back(0);
    return value;
}

StoredValue NumberValue(int32_t number) {
    StoredValue value{ValueType::Number, {}};
    AppendLittleEndian(value.data, static_cast<uint32_t>(number), 4);
    return value;
}

std::optional<ValueInfo> CopyStoredValue(const StoredValues& values, const std::string& name,
                                         uint8_t* buffer, size_t bufferSize) {
    const auto found = values.find(name);
    // The size is tested before anything is copied, so a value that is too long leaves the buffer
    // untouched: "abc" has 4 data bytes and needs a buffer of 4.
    if (found == values.end() || found->second.data.size() > bufferSize) {
        return std::nullopt;
    }
    const std::vector<uint8_t>& data = found->second.data;
    std::copy(data.begin(), data.end(), buffer);
    return ValueInfo{found->second.type, data.size()};
}

}  // namespace glint
