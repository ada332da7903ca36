// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

bool AtomicFile::Commit() {
    if (stream == nullptr) {
        return false;
    }
    if (error.empty() && std::fflush(stream) != 0) {
        error = std::strerror(errno);
    }
    if (error.empty() && fsync(fileno(stream)) != 0) {
        error = std::strerror(errno);
    }
    const int closed = std::fclose(stream);
    stream = nullptr;
    if (error.empty() && closed != 0) {
        error = std::strerror(errno);
    }
    if (error.empty() && std::rename(temporaryPath.c_str(), targetPath.c_str()) != 0) {
        error = std::strerror(errno);
    }
    if (!error.empty()) {
        unlink(temporaryPath.c_str());
        return false;
    }
    committed = true;
    return true;
}

void AtomicFile::Abandon() {
    if (stream != nullptr) {
        std::fclose(stream);
        stream = nullptr;
    }
    unlink(temporaryPath.c_str());
}

}  // namespace glint
