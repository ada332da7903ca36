// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "io/AtomicFilePlatform.h"
#include "io/TemporaryName.h"

namespace glint {
namespace {

// Created with the mode fopen would use, so the umask applies as it does to any new file.
constexpr mode_t NewFileMode = 0666;
constexpr int NameAttempts = 100;

}  // namespace

std::unique_ptr<AtomicFile> AtomicFile::Create(const std::string& targetPath, std::string& error) {
    // A folder of that name would only refuse the rename, after the whole export.
    struct stat target {};
    if (stat(targetPath.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) {
        error = std::strerror(EISDIR);
        return nullptr;
    }
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const std::string temporary = TemporaryNameFor(targetPath, "/", random);
        const int fd =
            open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            error = std::strerror(errno);
            return nullptr;
        }
        std::FILE* stream = fdopen(fd, "wb");
        if (stream == nullptr) {
            error = std::strerror(errno);
            close(fd);
            unlink(temporary.c_str());
            return nullptr;
        }
        return std::unique_ptr<AtomicFile>(new AtomicFile(targetPath, temporary, stream));
    }
    error = std::strerror(EEXIST);
    return nullptr;
}

std::string SyncToDisk(std::FILE* stream) {
    return fsync(fileno(stream)) == 0 ? std::string() : std::strerror(errno);
}

std::string MoveOverTarget(const std::string& temporaryPath, const std::string& targetPath) {
    return std::rename(temporaryPath.c_str(), targetPath.c_str()) == 0 ? std::string()
                                                                       : std::strerror(errno);
}

void RemoveTemporary(const std::string& temporaryPath) {
    unlink(temporaryPath.c_str());
}

}  // namespace glint
