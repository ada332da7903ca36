// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace glint {
namespace {

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mode a file created with fopen would get: 0666 less the umask.
mode_t DefaultFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

std::unique_ptr<AtomicFile> AtomicFile::Create(const std::string& targetPath, std::string& error) {
    // A folder of that name would only refuse the rename, after the whole export.
    struct stat target {};
    if (stat(targetPath.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) {
        error = std::strerror(EISDIR);
        return nullptr;
    }
    std::string pattern = FolderOf(targetPath) + "/." + BaseNameOf(targetPath) + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    fchmod(fd, DefaultFileMode());
    std::FILE* stream = fdopen(fd, "wb");
    if (stream == nullptr) {
        error = std::strerror(errno);
        close(fd);
        unlink(pattern.c_str());
        return nullptr;
    }
    return std::unique_ptr<AtomicFile>(new AtomicFile(targetPath, pattern, stream));
}

AtomicFile::AtomicFile(std::string target, std::string temporary, std::FILE* stream)
    : targetPath(std::move(target)), temporaryPath(std::move(temporary)), stream(stream) {}

AtomicFile::~AtomicFile() {
    if (!committed) {
        Abandon();
    }
}

void AtomicFile::Write(const uint8_t* data, size_t size) {
    if (!error.empty() || stream == nullptr || size == 0) {
        return;
    }
    if (std::fwrite(data, 1, size, stream) != size) {
        error = std::strerror(errno);
    }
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
