// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace glint {

// What tells one file from every other, however a path spells it: the device and inode on
// POSIX, the volume and file index on Windows.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t file = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at `path`, after following links; empty when nothing is there.
// Never opens the file for reading, so a named pipe cannot block it.
std::optional<FileIdentity> IdentifyFile(const std::string& path);

}  // namespace glint
