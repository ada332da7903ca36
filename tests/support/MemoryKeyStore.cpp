// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/MemoryKeyStore.h"

#include "io/LittleEndian.h"

#include <algorithm>

namespace glint::test {

// Keeps a settings key in a map and imitates opening, reading, writing, closing and deleting it,
// with switches that make steps fail. OpenKey creates the key if need be and sets `open`, without
// which queries find nothing and writes fail. The planting and inspecting methods work on the same
// map whether or not the key is open.
Expected<OpenedKey> MemoryKeyStore::OpenKey() {
    if (failOpen) {
        return Failure({});
    }
    exists = true;
    open = true;
    return OpenedKey{damage};
}

std::optional<ValueInfo> MemoryKeyStore::QueryValue(const std::string& name, uint8_t* buffer,
                                                    size_t bufferSize) {
    if (!open) {
        return std::nullopt;
    }
    return CopyStoredValue(values, name, buffer, bufferSize);
}

Status MemoryKeyStore::SetTextValue(const std::string& name, const std::string& text) {
    // Counted before the checks, so refused writes count too.
    ++writeCount;
    if (!open || failWrites) {
        return Failure({});
    }
    values[name] = TextValue(text);
    return {};
}

Status MemoryKeyStore::SetNumberValue(const std::string& name, int32_t value) {
    ++writeCount;
    if (!open || failWrites) {
        return Failure({});
    }
    values[name] = NumberValue(value);
    return {};
}

Status MemoryKeyStore::CloseKey() {
    // The key counts as closed even when failClose makes the call report a failure.
    open = false;
    return failClose ? Failure({}) : Status();
}

DeleteOutcome MemoryKeyStore::DeleteKey() {
    if (!exists) {
        return DeleteOutcome::NotPossible;
    }
    exists = false;
    values.clear();
    return DeleteOutcome::Removed;
}

// Bypasses the open check, the failure switches and writeCount, and accepts data whose size does
// not suit its type.
void MemoryKeyStore::PutValue(const std::string& name, ValueType type, std::vector<uint8_t> data) {
    exists = true;
    values[name] = Value{type, std::move(data)};
}

std::optional<std::string> MemoryKeyStore::TextOf(const std::string& name) const {
    const auto found = values.find(name);
    if (found == values.end() || found->second.type != ValueType::Text) {
        return std::nullopt;
    }
    const auto& data = found->second.data;
    // The text ends at the first zero byte, or at the end of the data if there is none: 'a', 'b',
    // 0, 'c' gives "ab".
    const auto end = std::find(data.begin(), data.end(), uint8_t{0});
    return std::string(data.begin(), end);
}

// Gives a number only for a Number value of exactly 4 bytes; 0x2C, 0x01, 0, 0 reads as 300, and
// four 0xFF bytes as -1.
std::optional<int32_t> MemoryKeyStore::NumberOf(const std::string& name) const {
    const auto found = values.find(name);
    if (found == values.end() || found->second.type != ValueType::Number ||
        found->second.data.size() != 4) {
        return std::nullopt;
    }
    return static_cast<int32_t>(ReadLittleEndian(found->second.data.data(), 4));
}

}  // namespace glint::test
