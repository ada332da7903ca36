// SPDX-License-Identifier: GPL-3.0-or-later
#include "keystore/JsonFileKeyStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <thread>

#include "io/AtomicFile.h"
#include "io/LittleEndian.h"
#include "keystore/JsonMembers.h"

namespace glint {
namespace {

using Json = nlohmann::json;
constexpr mode_t LockFileMode = 0666;

std::string FolderOf(const std::string& path) {
    const auto folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? "." : folder.string();
}

std::string Describe(const std::string& what, const std::string& path, int error) {
    return what + " " + path + ": " + std::strerror(error);
}

// How long a session waits for a lock another program holds, and how often it tries again
// meanwhile. Programs hold it only to read or write the file, so a longer wait means that the
// other one hangs.
constexpr auto LockPatience = std::chrono::seconds(5);
constexpr auto LockRetryPause = std::chrono::milliseconds(50);

std::string LockBusyText(const std::string& lockPath) {
    return "Another Glintreel program holds the settings lock file " + lockPath + ": waited " +
           std::to_string(LockPatience.count()) + " seconds for it, then gave up.";
}

// The lock file, opened (made when missing) and locked for one scope, unless another program
// kept it for longer than LockPatience. The file may be removed by whoever holds its lock; a
// locker then finds that the file it locked is no longer the one at the path and opens the path
// again, so two programs never both think they hold the lock. Where the file system has no
// locks, the scope goes on without.
class HeldLock {
public:
    explicit HeldLock(const std::string& lockFilePath) : lockPath(lockFilePath) {
        const auto deadline = std::chrono::steady_clock::now() + LockPatience;
        for (;;) {
            if (!OpenFile()) {
                return;
            }
            const LockResult locked = Lock(deadline);
            if (locked == LockResult::GaveUp) {
                error = LockBusyText(lockPath);
                Close();
                return;
            }
            if (locked == LockResult::NoLocks || IsFileAtPath()) {
                return;
            }
            Close();
        }
    }
    // Removes the lock file first when this scope made it, or when asked to, while locked.
    ~HeldLock() {
        if (file >= 0 && (made || removeAtEnd)) {
            ::unlink(lockPath.c_str());
        }
        Close();
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    bool Held() const { return file >= 0; }
    // Why the lock could not be had: the lock file cannot be opened, or another program keeps it.
    const std::string& Error() const { return error; }
    // The lock file goes at the end of the scope, while still locked.
    void RemoveAtEnd() { removeAtEnd = true; }

private:
    enum class LockResult { Locked, NoLocks, GaveUp };

    bool OpenFile() {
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
                return false;
            }
            return true;
        }
    }

    LockResult Lock(std::chrono::steady_clock::time_point deadline) const {
        while (flock(file, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                return LockResult::NoLocks;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                return LockResult::GaveUp;
            }
            std::this_thread::sleep_for(LockRetryPause);
        }
        return LockResult::Locked;
    }

    bool IsFileAtPath() const {
        struct stat locked {};
        struct stat atPath {};
        return fstat(file, &locked) == 0 && ::stat(lockPath.c_str(), &atPath) == 0 &&
               locked.st_dev == atPath.st_dev && locked.st_ino == atPath.st_ino;
    }

    void Close() {
        if (file >= 0) {
            ::close(file);  // releases the lock
            file = -1;
        }
    }

    std::string lockPath;
    std::string error;
    int file = -1;
    bool made = false;
    bool removeAtEnd = false;
};

enum class ReadStatus { Read, Missing, TooLarge, Failed };

// Settings files hold a few kilobytes; the rest is room for long comments and other tools'
// members, while a file that grows without end is never read whole.
constexpr size_t MaxSettingsFileSize = 1024 * 1024;

std::string MaxSizeText() {
    return std::to_string(MaxSettingsFileSize / 1024) + " KiB";
}

// Reads `path` whole when it is a regular file of at most MaxSettingsFileSize bytes. A pipe or
// a device is refused before it is read: one would block for ever, the other never end.
ReadStatus ReadSettingsFile(const std::string& path, std::string& bytes, std::string& error) {
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        if (errno == ENOENT) {
            return ReadStatus::Missing;
        }
        error = Describe("Cannot open", path, errno);
        return ReadStatus::Failed;
    }
    struct stat info {};
    if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "Cannot read " + path +
                ": it is not a regular file, and settings are only read from one (a pipe or a "
                "device could block or never end)";
        ::close(file);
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
        if (bytes.size() > MaxSettingsFileSize) {
            bytes.clear();
            ::close(file);
            return ReadStatus::TooLarge;
        }
    }
    ::close(file);
    return ReadStatus::Read;
}

// The names a copy of an unreadable file may take, oldest first: path.bad, path.bad.2, ...
std::string CopyName(const std::string& path, int number) {
    std::string name = path + ".bad";
    if (number != 1) {
        name += '.';
        name += std::to_string(number);
    }
    return name;
}

constexpr int MostKeptCopies = 1000;
constexpr mode_t KeptCopyMode = 0600;

// Writes a file that must not exist yet: 0 on success, else the errno of the failure.
int WriteNewFile(const std::string& path, const std::string& bytes, std::string& error) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, KeptCopyMode);
    if (file < 0) {
        const int failure = errno;
        error = Describe("Cannot create", path, failure);
        return failure;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(file, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            const int failure = put < 0 ? errno : ENOSPC;
            error = Describe("Cannot write", path, failure);
            ::close(file);
            ::unlink(path.c_str());
            return failure;
        }
        done += static_cast<size_t>(put);
    }
    const bool synced = fsync(file) == 0;
    const int failure = errno;
    if (::close(file) != 0 || !synced) {
        error = Describe("Cannot write", path, synced ? errno : failure);
        ::unlink(path.c_str());
        return synced ? EIO : failure;
    }
    return 0;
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

// Makes a rename or an unlink in the folder durable.
void SyncFolder(const std::string& path) {
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        ::close(folder);
    }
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

// Keeps `bytes`, the contents of `path`, in the first free copy name; an earlier copy with the
// same bytes is reused, so reading one damage again makes no second copy. The copy's name, or
// empty with `error` set.
std::string KeepBytesCopy(const std::string& path, const std::string& bytes, std::string& error) {
    for (int number = 1; number <= MostKeptCopies; ++number) {
        const std::string copy = CopyName(path, number);
        std::string earlier;
        std::string readError;
        const ReadStatus status = ReadSettingsFile(copy, earlier, readError);
        if (status == ReadStatus::Read && earlier == bytes) {
            return copy;
        }
        if (status != ReadStatus::Missing) {
            continue;
        }
        const int failure = WriteNewFile(copy, bytes, error);
        if (failure == 0) {
            SyncFolder(copy);
            return copy;
        }
        if (failure != EEXIST) {
            return {};
        }
    }
    error = "There are already " + std::to_string(MostKeptCopies) + " copies of " + path +
            "; remove the ones you do not need";
    return {};
}

bool IsSameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Keeps a file too large to be read as a second name of the same file (a hard link), so that
// replacing `path` later leaves its bytes in the copy without reading them. As KeepCopy.
std::string KeepLargeCopy(const std::string& path, std::string& error) {
    for (int number = 1; number <= MostKeptCopies; ++number) {
        const std::string copy = CopyName(path, number);
        if (IsSameFile(copy, path)) {
            return copy;
        }
        if (::link(path.c_str(), copy.c_str()) == 0) {
            SyncFolder(copy);
            return copy;
        }
        if (errno != EEXIST) {
            error = Describe("Cannot link " + path + " to", copy, errno);
            return {};
        }
    }
    error = "There are already " + std::to_string(MostKeptCopies) + " copies of " + path +
            "; remove the ones you do not need";
    return {};
}

// Why a file that was read cannot be used as a key, or empty when it can.
std::string Unreadable(ReadStatus status, const Expected<std::vector<JsonMember>>& members) {
    if (status == ReadStatus::TooLarge) {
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

Status JsonFileKeyStore::OpenKey() {
    if (open) {
        return {};
    }
    if (Status made = CreateFolder(path); !made.Ok()) {
        return made;
    }
    std::string bytes;
    std::string error;
    ReadStatus status;
    {
        const HeldLock lock(lockPath);
        if (!lock.Held()) {
            return Failure(lock.Error());
        }
        status = ReadSettingsFile(path, bytes, error);
    }
    if (status == ReadStatus::Failed) {
        return Failure(error);
    }
    values.clear();
    written.clear();
    damage.clear();
    readBytes = bytes;
    readTooLarge = status == ReadStatus::TooLarge;
    createdKey = status == ReadStatus::Missing;
    try {
        const auto members = SplitJsonObject(bytes);
        if (const std::string why = Unreadable(status, members); !why.empty()) {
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
    return {};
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
        const HeldLock lock(lockPath);
        kept = lock.Held() ? WriteMerged() : Failure(lock.Error());
    }
    written.clear();
    return kept;
}

Expected<std::string> JsonFileKeyStore::KeepCopy() {
    if (!open) {
        return Failure({});
    }
    std::string error;
    const std::string copy =
        readTooLarge ? KeepLargeCopy(path, error) : KeepBytesCopy(path, readBytes, error);
    if (copy.empty()) {
        return Failure(error);
    }
    return copy;
}

// The unreadable file stays where it is; the copy is made now so that the message can name it
// and so that nothing is lost if the file is replaced later.
void JsonFileKeyStore::NoteDamage(const std::string& why) {
    std::string error;
    const std::string copy =
        readTooLarge ? KeepLargeCopy(path, error) : KeepBytesCopy(path, readBytes, error);
    damage = "The settings file " + path + " cannot be read (" + why +
             "), so the built-in settings are used. ";
    if (copy.empty()) {
        damage += "No copy of it could be kept (" + error +
                  "); the file stays as it is until settings are saved.";
    } else {
        damage += "A copy of it is kept as " + copy +
                  "; the file itself is replaced only when settings are saved.";
    }
}

// Under the lock: what another program wrote since OpenKey stays, unless this session set it,
// and members this session did not set are written back as they stood, byte for byte.
Status JsonFileKeyStore::WriteMerged() {
    std::string bytes;
    std::string error;
    const ReadStatus status = ReadSettingsFile(path, bytes, error);
    if (status == ReadStatus::Failed) {
        return Failure(error);
    }
    try {
        auto members = SplitJsonObject(bytes);
        if (!Unreadable(status, members).empty()) {
            // Replaced only once its bytes are safe in a copy.
            const std::string copy = status == ReadStatus::TooLarge
                                         ? KeepLargeCopy(path, error)
                                         : KeepBytesCopy(path, bytes, error);
            if (copy.empty()) {
                return Failure("Cannot keep a copy of the unreadable settings file " + path + ": " +
                               error);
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
    SyncFolder(path);
    return {};
}

DeleteOutcome JsonFileKeyStore::DeleteKey() {
    if (!CreateFolder(path).Ok()) {
        return DeleteOutcome::AccessError;
    }
    HeldLock lock(lockPath);
    if (!lock.Held()) {
        return DeleteOutcome::AccessError;
    }
    // Nothing of the key is left behind, not even an empty lock file.
    lock.RemoveAtEnd();
    if (::unlink(path.c_str()) != 0) {
        return DeleteOutcome::NotPossible;
    }
    SyncFolder(path);
    return DeleteOutcome::Removed;
}

}  // namespace glint
