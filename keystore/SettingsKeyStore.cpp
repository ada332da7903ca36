// SPDX-License-Identifier: GPL-3.0-or-later
#include "keystore/SettingsKeyStore.h"

#include <algorithm>

namespace glint {

StoredValue TextValue(const std::string& text) {
    StoredValue value{ValueType::Text, std::vector<uint8_t>(text.begin(), text.end())};
    value.data.push_back(0);
    return value;
}

StoredValue NumberValue(int32_t number) {
    const auto bits = static_cast<uint32_t>(number);
    return {ValueType::Number,
            {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
             static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)}};
}

std::optional<ValueInfo> CopyStoredValue(const StoredValues& values, const std::string& name,
                                         uint8_t* buffer, size_t bufferSize) {
    const auto found = values.find(name);
    if (found == values.end() || found->second.data.size() > bufferSize) {
        return std::nullopt;
    }
    const std::vector<uint8_t>& data = found->second.data;
    std::copy(data.begin(), data.end(), buffer);
    return ValueInfo{found->second.type, data.size()};
}

}  // namespace glint
