// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdio>
#include <string>

// What AtomicFile needs of the platform to finish or give up a temporary file. Each returns
// the system's sentence for a failure, empty when it worked.
namespace glint {

// Makes the bytes of a flushed stream durable before the rename.
std::string SyncToDisk(std::FILE* stream);
// Renames the temporary file, still open, over the target, replacing it.
std::string MoveOverTarget(const std::string& temporaryPath, const std::string& targetPath);
// Removes the temporary file; it may be gone already.
void RemoveTemporary(const std::string& temporaryPath);

}  // namespace glint
