// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

namespace glint {
namespace {

// Takes an exclusive flock on a lock file by polling, then checks that the locked file is still
// the one at the path. Take drives the loop: open or make the file, lock it, compare, and start
// over when a previous holder unlinked it meanwhile. The resulting FileLock owns the descriptor,
// and its destructor ends the lock.
constexpr mode_t LockFileMode = 0666;
constexpr auto RetryPause = std::chrono::milliseconds(50);

enum class LockResult { Locked, NoLocks, GaveUp };

LockResult Lock(int file, std::chrono::steady_clock::time_point deadline) {
    while (flock(file, LOCK_EX | LOCK_NB) != 0) {
        // These two errors mean another holder or a signal, so the loop tries again; any other
        // error counts as a file system without locks.
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return LockResult::NoLocks;
        }
        // Tested after an attempt, so even a patience of zero tries once.
        if (std::chrono::steady_clock::now() >= deadline) {
            return LockResult::GaveUp;
        }
        std::this_thread::sleep_for(RetryPause);
    }
    return LockResult::Locked;
}

// An unlinked file lives on while it is open, so a lock on it can succeed although the path is
// empty or names a newer file.
bool IsFileAtPath(int file, const std::string& path) {
    struct stat locked {};
    struct stat atPath {};
    return fstat(file, &locked) == 0 && ::stat(path.c_str(), &atPath) == 0 &&
           locked.st_dev == atPath.st_dev && locked.st_ino == atPath.st_ino;
}

// Opens the lock file, making it when missing; `made` tells whether this call made it.
Expected<int> OpenLockFile(const std::string& path, bool& made) {
    for (;;) {
        made = false;
        int file = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (file < 0 && errno == ENOENT) {
            // O_EXCL lets just one program create the file, so `made` is true for that one alone.
            file = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, LockFileMode);
            if (file < 0 && errno == EEXIST) {
                continue;  // another program made it meanwhile
            }
            made = file >= 0;
        }
        if (file < 0) {
            return Failure("Cannot open the lock file " + path + ": " + std::strerror(errno));
        }
        return file;
    }
}

}  // namespace

Expected<FileLock> FileLock::Take(const std::string& lockPath, std::chrono::milliseconds patience,
                                  const std::string& busyText) {
    // One deadline covers all rounds; opening the path again does not restart the wait.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        bool made = false;
        const Expected<int> file = OpenLockFile(lockPath, made);
        if (!file.Ok()) {
            return file.Error();
        }
        const LockResult locked = Lock(*file, deadline);
        if (locked == LockResult::GaveUp) {
            ::close(*file);
            return Failure(busyText);
        }
        if (locked == LockResult::NoLocks || IsFileAtPath(*file, lockPath)) {
            return FileLock(lockPath, *file, made);
        }
        ::close(*file);  // removed by its holder meanwhile: lock the one at the path now
    }
}

FileLock::FileLock(std::string lockPath, int lockFile, bool madeHere)
    : path(std::move(lockPath)), file(lockFile), made(madeHere) {}

// The source is left with -1, so its destructor neither unlinks the file nor releases the lock.
FileLock::FileLock(FileLock&& other) noexcept
    : path(std::move(other.path)),
      file(std::exchange(other.file, -1)),
      made(other.made),
      removeAtEnd(other.removeAtEnd) {}

FileLock::~FileLock() {
    if (file < 0) {
        return;
    }
    // Unlinking must come before the close: after it, another program could already hold this
    // file, and would lose it from the path.
    if (made || removeAtEnd) {
        ::unlink(path.c_str());
    }
    ::close(file);  // releases the lock
}

}  // namespace glint
