// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/WholeFile.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "io/AtomicFile.h"
#include "io/Utf8Path.h"

namespace glint {

// Saves a byte vector in three steps: it makes the parent folders, asks for an AtomicFile on the
// path, then writes and commits. The first step that reports an error ends the call, and success
// is an empty Status.
Status WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path parent = PathFromUtf8(path).parent_path();
    std::error_code error;
    // A bare name such as `a.bin` has an empty parent: no folder is made and `error` stays clear.
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, error);
    }
    if (error) {
        return Failure("Cannot create the folder " + Utf8FromPath(parent) + ": " + error.message() +
                       ".");
    }
    Expected<std::unique_ptr<AtomicFile>> file = AtomicFile::Create(path);
    if (!file.Ok()) {
        return Failure("Cannot write the file " + path + ": " + file.Message() + ".");
    }
    (*file)->Write(bytes.data(), bytes.size());
    if (const Status committed = (*file)->Commit(); !committed.Ok()) {
        return Failure(
            "Cannot write the file " + path +
            (committed.Message().empty() ? std::string(".") : ": " + committed.Message() + "."));
    }
    return {};
}

}  // namespace glint
