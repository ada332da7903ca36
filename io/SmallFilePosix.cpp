// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/SmallFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace glint {
namespace {

// Reads and writes small files straight through POSIX descriptors and turns system errors into a
// Status that names the path. ReadSmallFile and WriteNewFile each own one descriptor and close it
// on every way out. WriteNewFile syncs the file itself but not its folder, so a caller that needs
// the new name to survive a crash calls SyncFolderOf afterwards.
constexpr mode_t NewFileMode = 0600;
constexpr size_t ReadChunk = 4096;

Status SystemFailure(const std::string& what, const std::string& path, int error) {
    return Failure(what + " " + path + ": " + std::strerror(error));
}

}  // namespace

Expected<SmallFile> ReadSmallFile(const std::string& path, size_t maxBytes) {
    SmallFile read;
    // O_NONBLOCK keeps the open of a named pipe from waiting for a writer; the type is then
    // checked on the descriptor, so it is the file actually read.
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        if (errno == ENOENT) {
            read.found = SmallFile::Found::Missing;
            return read;
        }
        return SystemFailure("Cannot open", path, errno);
    }
    struct stat info {};
    if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(file);
        return Failure("Cannot read " + path +
                       ": it is not a regular file, and settings are only read from one (a pipe "
                       "or a device could block or never end)");
    }
    char chunk[ReadChunk];
    for (;;) {
        const ssize_t got = ::read(file, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            // Saved first because close may change errno.
            const int error = errno;
            ::close(file);
            return SystemFailure("Cannot read", path, error);
        }
        if (got == 0) {
            break;
        }
        read.bytes.append(chunk, static_cast<size_t>(got));
        // Counts the bytes really read, so a file that grows meanwhile is still bounded. With a
        // limit of 5000, a long file stops at 8192 bytes, after the second full chunk; exactly
        // 5000 bytes pass.
        if (read.bytes.size() > maxBytes) {
            ::close(file);
            return SmallFile{SmallFile::Found::TooLarge, {}};
        }
    }
    ::close(file);
    return read;
}

Status WriteNewFile(const std::string& path, const std::string& bytes) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
    if (file < 0) {
        return SystemFailure("Cannot create", path, errno);
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(file, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            // A write that returns 0 sets no errno, so it is reported as a full disk.
            const int error = put < 0 ? errno : ENOSPC;
            ::close(file);
            ::unlink(path.c_str());
            return SystemFailure("Cannot write", path, error);
        }
        // A write may take only part of the bytes; the next round goes on from there.
        done += static_cast<size_t>(put);
    }
    const bool synced = fsync(file) == 0;
    // Kept before close can overwrite it; when both calls fail, the sync error is the one
    // reported.
    const int syncError = errno;
    if (::close(file) != 0 || !synced) {
        const int error = synced ? errno : syncError;
        ::unlink(path.c_str());
        return SystemFailure("Cannot write", path, error);
    }
    return {};
}

Status LinkFile(const std::string& path, const std::string& linkPath) {
    if (::link(path.c_str(), linkPath.c_str()) != 0) {
        return SystemFailure("Cannot link " + path + " to", linkPath, errno);
    }
    return {};
}

// False also when either path cannot be looked up, so false does not prove two different files.
bool IsSameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void SyncFolderOf(const std::string& path) {
    const auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent part, and its folder is the current one.
    const std::string folderPath = parent.empty() ? "." : parent.string();
    const int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        ::close(folder);
    }
}

}  // namespace glint
