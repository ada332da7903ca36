// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <string>

#include "io/Status.h"

namespace glint {

// An advisory lock on a lock file, held for the lifetime of the object. The file is made when
// missing and may be removed by whoever holds its lock; a locker then finds that the file it
// locked is no longer the one at the path and opens the path again, so two programs never both
// hold the lock. Where the file system has no locks, the holder goes on without.
class FileLock {
public:
    // Waits up to `patience` for another holder. Fails when the lock file cannot be opened, or
    // with `busyText` when another program kept it for longer.
    [[nodiscard]] static Expected<FileLock> Take(const std::string& lockPath,
                                                 std::chrono::milliseconds patience,
                                                 const std::string& busyText);
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&&) = delete;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    // Removes the lock file first when this holder made it, or when asked to, while locked.
    ~FileLock();

    // The lock file goes when the lock is released, while still locked.
    void RemoveAtEnd() { removeAtEnd = true; }

private:
    FileLock(std::string lockPath, int file, bool made);

    std::string path;
    int file = -1;
    bool made = false;
    bool removeAtEnd = false;
};

}  // namespace glint
