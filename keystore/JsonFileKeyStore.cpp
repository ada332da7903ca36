// SPDX-License-Identifier: GPL-3.0-or-later
#include "keystore/JsonFileKeyStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "io/AtomicFile.h"
#include "io/LittleEndian.h"

namespace glint {
namespace {

using Json = nlohmann::ordered_json;
constexpr int JsonIndent = 4;
constexpr mode_t LockFileMode = 0666;

std::string FolderOf(const std::string& path) {
    const auto folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? "." : folder.string();
}

std::string Describe(const std::string& what, const std::string& path, int error) {
    return what + " " + path + ": " + std::strerror(error);
}

// The lock file, opened (made when missing) and locked for one scope. The file may be removed
// by whoever holds its lock; a locker then finds that the file it locked is no longer the one
// at the path, and opens the path again, so two programs never both think they hold the lock.
class HeldLock {
public:
    explicit HeldLock(const std::string& lockFilePath) : lockPath(lockFilePath) {
        for (;;) {
            made = false;
            file = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
            if (file < 0 && errno == ENOENT) {
                file =
                    ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, LockFileMode);
                if (file < 0 && errno == EEXIST) {
                    continue;  // another program made it meanwhile
                }
                made = file >= 0;
            }
            if (file < 0) {
                error = Describe("Cannot open the lock file", lockPath, errno);
                return;
            }
            while (flock(file, LOCK_EX) != 0 && errno == EINTR) {
            }
            if (IsFileAtPath()) {
                return;
            }
            ::close(file);
        }
    }
    // Removes the lock file first when this scope made it, or when asked to.
    ~HeldLock() {
        if (file < 0) {
            return;
        }
        if (made || removeAtEnd) {
            ::unlink(lockPath.c_str());
        }
        ::close(file);  // releases the lock
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    bool Held() const { return file >= 0; }
    // Why the lock file could not be opened.
    const std::string& Error() const { return error; }
    // The lock file goes at the end of the scope, while still locked.
    void RemoveAtEnd() { removeAtEnd = true; }

private:
    bool IsFileAtPath() const {
        struct stat locked {};
        struct stat atPath {};
        return fstat(file, &locked) == 0 && ::stat(lockPath.c_str(), &atPath) == 0 &&
               locked.st_dev == atPath.st_dev && locked.st_ino == atPath.st_ino;
    }

    std::string lockPath;
    std::string error;
    int file = -1;
    bool made = false;
    bool removeAtEnd = false;
};

enum class ReadStatus { Read, Missing, Failed };

ReadStatus ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        if (errno == ENOENT) {
            return ReadStatus::Missing;
        }
        error = Describe("Cannot open", path, errno);
        return ReadStatus::Failed;
    }
    bytes.clear();
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(file, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = Describe("Cannot read", path, errno);
            ::close(file);
            return ReadStatus::Failed;
        }
        if (got == 0) {
            break;
        }
        bytes.append(chunk, static_cast<size_t>(got));
    }
    ::close(file);
    return ReadStatus::Read;
}

// An empty file is an empty key; anything but a JSON object is unreadable.
std::optional<Json> ParseKey(const std::string& bytes) {
    if (bytes.empty()) {
        return Json::object();
    }
    Json parsed = Json::parse(bytes, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        return std::nullopt;
    }
    return parsed;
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

bool WriteAtomically(const std::string& path, const std::string& bytes, std::string& error) {
    auto file = AtomicFile::Create(path, error);
    if (!file) {
        error = "Cannot create a temporary file beside " + path + ": " + error;
        return false;
    }
    file->Write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (!file->Commit()) {
        error = "Cannot write " + path + ": " + file->Error();
        return false;
    }
    return true;
}

// Makes a rename or an unlink in the folder durable.
void SyncFolder(const std::string& path) {
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        ::close(folder);
    }
}

// The configuration folder is made on first use, like a registry key created on open.
bool CreateFolder(const std::string& path, std::string& error) {
    std::error_code failure;
    std::filesystem::create_directories(FolderOf(path), failure);
    if (failure) {
        error = "Cannot create the folder " + FolderOf(path) + ": " + failure.message();
        return false;
    }
    return true;
}

}  // namespace

JsonFileKeyStore::JsonFileKeyStore(std::string filePath)
    : path(std::move(filePath)), lockPath(path + ".lock") {}

JsonFileKeyStore::~JsonFileKeyStore() = default;

bool JsonFileKeyStore::Fail(const std::string& error) {
    lastError = error;
    return false;
}

bool JsonFileKeyStore::OpenKey() {
    if (open) {
        return true;
    }
    std::string error;
    if (!CreateFolder(path, error)) {
        return Fail(error);
    }
    std::string bytes;
    ReadStatus status;
    {
        const HeldLock lock(lockPath);
        if (!lock.Held()) {
            return Fail(lock.Error());
        }
        status = ReadWholeFile(path, bytes, error);
    }
    if (status == ReadStatus::Failed) {
        return Fail(error);
    }
    values.clear();
    written.clear();
    createdKey = status == ReadStatus::Missing;
    try {
        // An unreadable file is an empty key here; CloseKey keeps the copy before rewriting.
        const Json key = ParseKey(bytes).value_or(Json::object());
        for (const auto& [name, member] : key.items()) {
            if (member.is_string()) {
                values[name] = TextValue(member.get<std::string>());
            } else if (const auto number = ToNumber(member)) {
                values[name] = NumberValue(*number);
            } else {
                values[name] = Value{ValueType::Other, {}};
            }
        }
    } catch (const std::exception& failure) {
        return Fail("Cannot read " + path + ": " + failure.what());
    }
    open = true;
    return true;
}

std::optional<ValueInfo> JsonFileKeyStore::QueryValue(const std::string& name, uint8_t* buffer,
                                                      size_t bufferSize) {
    if (!open) {
        return std::nullopt;
    }
    return CopyStoredValue(values, name, buffer, bufferSize);
}

bool JsonFileKeyStore::SetTextValue(const std::string& name, const std::string& text) {
    if (!open) {
        return false;
    }
    Value value = TextValue(text);
    values[name] = value;
    written.emplace_back(name, std::move(value));
    return true;
}

bool JsonFileKeyStore::SetNumberValue(const std::string& name, int32_t number) {
    if (!open) {
        return false;
    }
    Value value = NumberValue(number);
    values[name] = value;
    written.emplace_back(name, std::move(value));
    return true;
}

bool JsonFileKeyStore::CloseKey() {
    if (!open) {
        return true;
    }
    open = false;
    bool kept = true;
    if (createdKey || !written.empty()) {
        const HeldLock lock(lockPath);
        kept = lock.Held() ? WriteMerged() : Fail(lock.Error());
    }
    written.clear();
    return kept;
}

// Under the lock: what another program wrote since OpenKey stays, unless this session set it.
bool JsonFileKeyStore::WriteMerged() {
    std::string bytes;
    std::string error;
    if (ReadWholeFile(path, bytes, error) == ReadStatus::Failed) {
        return Fail(error);
    }
    try {
        auto key = ParseKey(bytes);
        if (!key) {
            if (!WriteAtomically(path + ".bad", bytes, error)) {
                return Fail(error);
            }
            key = Json::object();
        }
        for (const auto& [name, value] : written) {
            if (value.type == ValueType::Text) {
                (*key)[name] = std::string(value.data.begin(), value.data.end() - 1);
            } else {
                (*key)[name] =
                    static_cast<int32_t>(ReadLittleEndian(value.data.data(), value.data.size()));
            }
        }
        // Texts that are not UTF-8 cannot be JSON strings; the odd bytes become U+FFFD.
        const std::string text =
            key->dump(JsonIndent, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        if (!WriteAtomically(path, text, error)) {
            return Fail(error);
        }
    } catch (const std::exception& failure) {
        return Fail("Cannot write " + path + ": " + failure.what());
    }
    SyncFolder(path);
    return true;
}

DeleteOutcome JsonFileKeyStore::DeleteKey() {
    std::string error;
    if (!CreateFolder(path, error)) {
        Fail(error);
        return DeleteOutcome::AccessError;
    }
    HeldLock lock(lockPath);
    if (!lock.Held()) {
        Fail(lock.Error());
        return DeleteOutcome::AccessError;
    }
    // Nothing of the key is left behind, not even an empty lock file.
    lock.RemoveAtEnd();
    DeleteOutcome outcome = DeleteOutcome::Removed;
    if (::unlink(path.c_str()) != 0) {
        Fail(Describe("Cannot remove", path, errno));
        outcome = DeleteOutcome::NotPossible;
    } else {
        SyncFolder(path);
    }
    return outcome;
}

}  // namespace glint
