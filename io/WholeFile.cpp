// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/WholeFile.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "io/AtomicFile.h"
#include "io/Utf8Path.h"

namespace glint {

std::string WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path parent = PathFromUtf8(path).parent_path();
    std::error_code error;
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, error);
    }
    if (error) {
        return "Cannot create the folder " + Utf8FromPath(parent) + ": " + error.message() + ".";
    }
    std::string message;
    std::unique_ptr<AtomicFile> file = AtomicFile::Create(path, message);
    if (file == nullptr) {
        return "Cannot write the file " + path + ": " + message + ".";
    }
    file->Write(bytes.data(), bytes.size());
    if (!file->Commit()) {
        return "Cannot write the file " + path +
               (file->Error().empty() ? std::string(".") : ": " + file->Error() + ".");
    }
    return {};
}

}  // namespace glint
