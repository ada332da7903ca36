// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/FileIdentity.h"

#include <sys/stat.h>

namespace glint {

// Looks the path up with stat, so a link whose target is missing gives no identity, like any
// failed lookup.
std::optional<FileIdentity> IdentifyFile(const std::string& path) {
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

}  // namespace glint
