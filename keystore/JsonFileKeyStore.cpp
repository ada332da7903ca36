// SPDX-License-Identifier: GPL-3.0-or-later
#include "keystore/JsonFileKeyStore.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "io/AtomicFile.h"
#include "io/FileLock.h"
#include "io/LittleEndian.h"
#include "io/SmallFile.h"
#include "keystore/JsonMembers.h"
#include "keystore/KeptCopies.h"

namespace glint {
namespace {

using Json = nlohmann::json;

// How long a session waits for a lock another program holds. Programs hold it only to read or
// write the file, so a longer wait means that the other one hangs.
constexpr auto LockPatience = std::chrono::seconds(5);

Expected<FileLock> TakeLock(const std::string& lockPath) {
    return FileLock::Take(lockPath, LockPatience,
                          "Another Glintreel program holds the settings lock file " + lockPath +
                              ": waited " + std::to_string(LockPatience.count()) +
                              " seconds for it, then gave up.");
}

// Settings files hold a few kilobytes; the rest is room for long comments and other tools'
// members, while a file that grows without end is never read whole.
constexpr size_t MaxSettingsFileSize = 1024 * 1024;

std::string MaxSizeText() {
    return std::to_string(MaxSettingsFileSize / 1024) + " KiB";
}

std::string FolderOf(const std::string& path) {
    const auto folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? "." : folder.string();
}

// A number the key can hold: an integer within 32 bits, signed.
std::optional<int32_t> ToNumber(const Json& member) {
    constexpr auto Lowest = std::numeric_limits<int32_t>::min();
    constexpr auto Highest = std::numeric_limits<int32_t>::max();
    if (member.is_number_unsigned()) {
        const auto value = member.get<uint64_t>();
        return value <= static_cast<uint64_t>(Highest) ? std::optional(static_cast<int32_t>(value))
                                                       : std::nullopt;
    }
    if (member.is_number_integer()) {
        const auto value = member.get<int64_t>();
        return value >= Lowest && value <= Highest ? std::optional(static_cast<int32_t>(value))
                                                   : std::nullopt;
    }
    return std::nullopt;
}

Status WriteAtomically(const std::string& path, const std::string& bytes) {
    auto file = AtomicFile::Create(path);
    if (!file.Ok()) {
        return Failure("Cannot create a temporary file beside " + path + ": " + file.Message());
    }
    (*file)->Write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (const Status committed = (*file)->Commit(); !committed.Ok()) {
        return Failure("Cannot write " + path + ": " + committed.Message());
    }
    return {};
}

// The configuration folder is made on first use, like a registry key created on open.
Status CreateFolder(const std::string& path) {
    std::error_code failure;
    std::filesystem::create_directories(FolderOf(path), failure);
    if (failure) {
        return Failure("Cannot create the folder " + FolderOf(path) + ": " + failure.message());
    }
    return {};
}

// Why a file that was read cannot be used as a key, or empty when it can.
std::string Unreadable(SmallFile::Found found, const Expected<std::vector<JsonMember>>& members) {
    if (found == SmallFile::Found::TooLarge) {
        return "it is larger than " + MaxSizeText();
    }
    return members.Ok() ? std::string() : members.Message();
}

// How a value is written: a text as a JSON string, a number as an integer.
std::string ValueText(const StoredValue& value) {
    if (value.type == ValueType::Text) {
        // Texts that are not UTF-8 cannot be JSON strings; the odd bytes become U+FFFD.
        return Json(std::string(value.data.begin(), value.data.end() - 1))
            .dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    return std::to_string(
        static_cast<int32_t>(ReadLittleEndian(value.data.data(), value.data.size())));
}

// What the key holds in `valueText`: a text, a number within 32 bits, or anything else.
StoredValue ReadValue(const std::string& valueText) {
    const Json member = Json::parse(valueText);
    if (member.is_string()) {
        return TextValue(member.get<std::string>());
    }
    if (const auto number = ToNumber(member)) {
        return NumberValue(*number);
    }
    return StoredValue{ValueType::Other, {}};
}

}  // namespace

JsonFileKeyStore::JsonFileKeyStore(std::string filePath)
    : path(std::move(filePath)), lockPath(path + ".lock") {}

JsonFileKeyStore::~JsonFileKeyStore() = default;

Expected<OpenedKey> JsonFileKeyStore::OpenKey() {
    if (open) {
        return OpenedKey{damage};
    }
    if (const Status made = CreateFolder(path); !made.Ok()) {
        return made;
    }
    Expected<SmallFile> file = Failure({});
    {
        const Expected<FileLock> lock = TakeLock(lockPath);
        if (!lock.Ok()) {
            return lock.Error();
        }
        file = ReadSmallFile(path, MaxSettingsFileSize);
    }
    if (!file.Ok()) {
        return file.Error();
    }
    values.clear();
    written.clear();
    damage.clear();
    readBytes = file->bytes;
    readTooLarge = file->found == SmallFile::Found::TooLarge;
    createdKey = file->found == SmallFile::Found::Missing;
    try {
        const auto members = SplitJsonObject(readBytes);
        if (const std::string why = Unreadable(file->found, members); !why.empty()) {
            NoteDamage(why);
        } else {
            for (const JsonMember& member : *members) {
                // A name given twice has no one value: neither is taken for the other.
                const bool repeated = values.count(member.name) != 0;
                values[member.name] =
                    repeated ? StoredValue{ValueType::Other, {}} : ReadValue(member.valueText);
            }
        }
    } catch (const std::exception& failure) {
        return Failure("Cannot read " + path + ": " + failure.what());
    }
    open = true;
    return OpenedKey{damage};
}

std::optional<ValueInfo> JsonFileKeyStore::QueryValue(const std::string& name, uint8_t* buffer,
                                                      size_t bufferSize) {
    if (!open) {
        return std::nullopt;
    }
    return CopyStoredValue(values, name, buffer, bufferSize);
}

bool JsonFileKeyStore::HasValue(const std::string& name) {
    return open && values.count(name) != 0;
}

Status JsonFileKeyStore::SetTextValue(const std::string& name, const std::string& text) {
    if (!open) {
        return Failure({});
    }
    Value value = TextValue(text);
    values[name] = value;
    written.emplace_back(name, std::move(value));
    return {};
}

Status JsonFileKeyStore::SetNumberValue(const std::string& name, int32_t number) {
    if (!open) {
        return Failure({});
    }
    Value value = NumberValue(number);
    values[name] = value;
    written.emplace_back(name, std::move(value));
    return {};
}

Status JsonFileKeyStore::CloseKey() {
    if (!open) {
        return {};
    }
    open = false;
    Status kept;
    if (createdKey || !written.empty()) {
        const Expected<FileLock> lock = TakeLock(lockPath);
        kept = lock.Ok() ? WriteMerged() : lock.Error();
    }
    written.clear();
    return kept;
}

Expected<std::string> JsonFileKeyStore::KeepCopy() {
    if (!open) {
        return Failure({});
    }
    return readTooLarge ? KeepLargeCopy(path) : KeepBytesCopy(path, readBytes);
}

// The unreadable file stays where it is; the copy is made now so that the message can name it
// and so that nothing is lost if the file is replaced later.
void JsonFileKeyStore::NoteDamage(const std::string& why) {
    const Expected<std::string> copy =
        readTooLarge ? KeepLargeCopy(path) : KeepBytesCopy(path, readBytes);
    damage = "The settings file " + path + " cannot be read (" + why +
             "), so the built-in settings are used. ";
    if (!copy.Ok()) {
        damage += "No copy of it could be kept (" + copy.Message() +
                  "); the file stays as it is until settings are saved.";
    } else {
        damage += "A copy of it is kept as " + *copy +
                  "; the file itself is replaced only when settings are saved.";
    }
}

// Under the lock: what another program wrote since OpenKey stays, unless this session set it,
// and members this session did not set are written back as they stood, byte for byte.
Status JsonFileKeyStore::WriteMerged() {
    const Expected<SmallFile> file = ReadSmallFile(path, MaxSettingsFileSize);
    if (!file.Ok()) {
        return file.Error();
    }
    try {
        auto members = SplitJsonObject(file->bytes);
        if (!Unreadable(file->found, members).empty()) {
            // Replaced only once its bytes are safe in a copy.
            const Expected<std::string> copy = file->found == SmallFile::Found::TooLarge
                                                   ? KeepLargeCopy(path)
                                                   : KeepBytesCopy(path, file->bytes);
            if (!copy.Ok()) {
                return Failure("Cannot keep a copy of the unreadable settings file " + path + ": " +
                               copy.Message());
            }
            members = std::vector<JsonMember>();
        }
        std::vector<JsonMember> key;
        std::map<std::string, size_t> placeOf;
        for (JsonMember& member : *members) {
            const bool setHere = std::any_of(written.begin(), written.end(),
                                             [&member](auto& w) { return w.first == member.name; });
            if (setHere && placeOf.count(member.name) != 0) {
                continue;  // a repeated name this session set is written once
            }
            placeOf.emplace(member.name, key.size());
            key.push_back(std::move(member));
        }
        for (const auto& [name, value] : written) {
            const auto [place, added] = placeOf.emplace(name, key.size());
            if (added) {
                key.push_back(JsonMember{
                    name, Json(name).dump(-1, ' ', false, Json::error_handler_t::replace), {}});
            }
            key[place->second].valueText = ValueText(value);
        }
        if (Status replaced = WriteAtomically(path, JoinJsonObject(key)); !replaced.Ok()) {
            return replaced;
        }
    } catch (const std::exception& failure) {
        return Failure("Cannot write " + path + ": " + failure.what());
    }
    SyncFolderOf(path);
    return {};
}

DeleteOutcome JsonFileKeyStore::DeleteKey() {
    if (!CreateFolder(path).Ok()) {
        return DeleteOutcome::AccessError;
    }
    Expected<FileLock> lock = TakeLock(lockPath);
    if (!lock.Ok()) {
        return DeleteOutcome::AccessError;
    }
    // Nothing of the key is left behind, not even an empty lock file.
    lock->RemoveAtEnd();
    if (::unlink(path.c_str()) != 0) {
        return DeleteOutcome::NotPossible;
    }
    SyncFolderOf(path);
    return DeleteOutcome::Removed;
}

}  // namespace glint
