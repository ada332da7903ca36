// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "io/AtomicFilePlatform.h"
#include "io/TemporaryName.h"

namespace glint {
namespace {

// Created with the mode fopen would use, so the umask applies as it does to any new file.
constexpr mode_t NewFileMode = 0666;
constexpr mode_t PermissionBits = 0777;
constexpr int NameAttempts = 100;
// As many links as the system itself follows before it reports a loop.
constexpr int MaxLinkHops = 40;

std::string FolderPrefixOf(const std::string& path) {
    const auto separator = path.find_last_of('/');
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

// The file that writing `path` is meant to change: the end of its chain of symbolic links,
// which need not exist yet. Empty with `error` set when the links form a loop.
std::string FollowLinks(const std::string& path, int& error) {
    std::string current = path;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat info {};
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return current;
        }
        char link[PATH_MAX];
        const ssize_t length = readlink(current.c_str(), link, sizeof link);
        if (length <= 0 || static_cast<size_t>(length) >= sizeof link) {
            return current;
        }
        const std::string next(link, static_cast<size_t>(length));
        current = next.front() == '/' ? next : FolderPrefixOf(current) + next;
    }
    error = ELOOP;
    return {};
}

// Opens a temporary file to take its lock. One that took a target's mode without read access
// (200, 000) is made readable first when it is ours to change; `changedMode` then holds the
// mode to give back should a live writer still hold it.
int OpenTemporary(const std::string& path, mode_t& changedMode) {
    changedMode = 0;
    int file = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat named {};
    if (file >= 0 || errno != EACCES || lstat(path.c_str(), &named) != 0 ||
        !S_ISREG(named.st_mode) || named.st_uid != geteuid() ||
        chmod(path.c_str(), (named.st_mode & PermissionBits) | S_IRUSR) != 0) {
        return file;
    }
    changedMode = (named.st_mode & PermissionBits) | S_IFREG;
    file = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        chmod(path.c_str(), changedMode & PermissionBits);
    }
    return file;
}

// A temporary file of `targetName` whose lock is free was left by a writer that is gone. The
// lock is taken before the file is removed, and the name checked to be still that file, so
// a file being written or just renamed into place is never touched.
void RemoveAbandonedTemporary(const std::string& path) {
    mode_t changedMode = 0;
    const int file = OpenTemporary(path, changedMode);
    if (file < 0) {
        return;
    }
    struct stat opened {};
    struct stat named {};
    if (fstat(file, &opened) == 0 && S_ISREG(opened.st_mode) &&
        flock(file, LOCK_EX | LOCK_NB) == 0 && lstat(path.c_str(), &named) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
        unlink(path.c_str());
    } else if (changedMode != 0) {
        [[maybe_unused]] const int restored = fchmod(file, changedMode & PermissionBits);
    }
    close(file);
}

void RemoveAbandonedTemporaries(const std::string& targetPath) {
    const std::string folder = FolderPrefixOf(targetPath);
    const std::string targetName = targetPath.substr(folder.size());
    DIR* entries = opendir(folder.empty() ? "." : folder.c_str());
    if (entries == nullptr) {
        return;
    }
    while (const dirent* entry = readdir(entries)) {
        if (IsTemporaryNameOf(entry->d_name, targetName)) {
            RemoveAbandonedTemporary(folder + entry->d_name);
        }
    }
    closedir(entries);
}

enum class LockResult { Held, Unsupported, Lost };

// Locks the new temporary file for as long as it is open. Lost when another export's cleanup
// got to it between its creation and the lock: that one removes it, and a new name is taken.
LockResult LockTemporary(int file) {
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        // Where the file system has no locks, nobody can remove the file either.
        return errno == EWOULDBLOCK ? LockResult::Lost : LockResult::Unsupported;
    }
    struct stat info {};
    return fstat(file, &info) == 0 && info.st_nlink == 0 ? LockResult::Lost : LockResult::Held;
}

// The replaced file's owner, group and permissions; the owner only where the system allows
// it (root, or the owner already), the group where the user belongs to it.
void TakeOverOwnerAndMode(int file, const struct stat& replaced) {
    if (fchown(file, replaced.st_uid, replaced.st_gid) != 0) {
        [[maybe_unused]] const int groupOnly =
            fchown(file, static_cast<uid_t>(-1), replaced.st_gid);
    }
    [[maybe_unused]] const int mode = fchmod(file, replaced.st_mode & PermissionBits);
}

}  // namespace

Expected<std::unique_ptr<AtomicFile>> AtomicFile::Create(const std::string& requestedPath) {
    int linkError = 0;
    const std::string targetPath = FollowLinks(requestedPath, linkError);
    if (targetPath.empty()) {
        return Failure(std::strerror(linkError));
    }
    // A folder of that name would only refuse the rename, after the whole export.
    struct stat target {};
    const bool replacing = stat(targetPath.c_str(), &target) == 0;
    if (replacing && S_ISDIR(target.st_mode)) {
        return Failure(std::strerror(EISDIR));
    }
    RemoveAbandonedTemporaries(targetPath);
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const std::string temporary = TemporaryNameFor(targetPath, "/", random);
        const int fd =
            open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return Failure(std::strerror(errno));
        }
        if (LockTemporary(fd) == LockResult::Lost) {
            close(fd);
            continue;
        }
        if (replacing && S_ISREG(target.st_mode)) {
            TakeOverOwnerAndMode(fd, target);
        }
        std::FILE* stream = fdopen(fd, "wb");
        if (stream == nullptr) {
            const Status failure = Failure(std::strerror(errno));
            unlink(temporary.c_str());
            close(fd);
            return failure;
        }
        return std::unique_ptr<AtomicFile>(new AtomicFile(targetPath, temporary, stream));
    }
    return Failure(std::strerror(EEXIST));
}

Status SyncToDisk(std::FILE* stream) {
    return fsync(fileno(stream)) == 0 ? Status() : Failure(std::strerror(errno));
}

Status MoveOverTarget(const std::string& temporaryPath, const std::string& targetPath) {
    return std::rename(temporaryPath.c_str(), targetPath.c_str()) == 0
               ? Status()
               : Failure(std::strerror(errno));
}

void RemoveTemporary(const std::string& temporaryPath) {
    unlink(temporaryPath.c_str());
}

}  // namespace glint
