// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/common/BinaryFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace glint {

// Creates the parent folder, then replaces the file's content as a whole.
std::string WriteBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code error;
    // A bare file name has no parent, so there is no folder to create.
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, error);
    }
    if (error) {
        return "Cannot create the folder " + parent.string() + ": " + error.message();
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only then, as on a full disk, still shows
    // in the test below.
    out.close();
    if (!out) {
        return "Cannot write the file " + path + ".";
    }
    return {};
}

}  // namespace glint
