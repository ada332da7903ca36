// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string>

#include "io/Status.h"

namespace glint {

// A small file read whole, or why it was not read although nothing failed.
struct SmallFile {
    enum class Found { Read, Missing, TooLarge };
    Found found = Found::Read;
    std::string bytes;  // empty unless Read
};

// Reads `path` whole when it is a regular file of at most `maxBytes` bytes. A pipe or a device
// is refused before it is read: one would block for ever, the other never end. Fails when the
// file cannot be opened (other than missing) or read, or is no regular file.
[[nodiscard]] Expected<SmallFile> ReadSmallFile(const std::string& path, size_t maxBytes);

// Writes a file that must not exist yet, readable by its owner only, and syncs it. Fails when
// it exists or cannot be written; a file that could not be written whole is removed again.
[[nodiscard]] Status WriteNewFile(const std::string& path, const std::string& bytes);

// Gives the file `path` the second name `linkPath` (a hard link). Fails when `linkPath` exists
// or the file system refuses it.
[[nodiscard]] Status LinkFile(const std::string& path, const std::string& linkPath);

// Whether two paths name the same file.
bool IsSameFile(const std::string& a, const std::string& b);

// Makes a rename, a new file or an unlink in the folder of `path` durable, where it can.
void SyncFolderOf(const std::string& path);

}  // namespace glint
