// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace glint {
namespace {

// Writes a file so that its target name is replaced only once the whole content has been written.
// Create opens a uniquely named temporary file in the target's folder, Write appends to it, and
// Commit flushes it, closes it and renames it over the target. The first error is kept in `error`,
// makes later writes do nothing and turns Commit into a failure. An object destroyed without a
// successful Commit removes its temporary file.
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // For "/out.gif" the slash is at 0 and the part before it would be empty, so the root is named
    // outright.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Created with the mode fopen would use, so the umask applies as it does to any new file.
constexpr mode_t NewFileMode = 0666;
constexpr int NameAttempts = 100;
constexpr int RandomLetters = 6;

// ".out.gif.kN3dKj.glintreel-partial": hidden, beside the target, and plainly ours when a
// killed export leaves it behind.
std::string TemporaryNameFor(const std::string& targetPath, std::mt19937& random) {
    static constexpr char Letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Both bounds are inclusive: 62 characters and the closing NUL make sizeof 63, so the last
    // index is 61.
    std::uniform_int_distribution<int> pick(0, sizeof Letters - 2);
    std::string name = FolderOf(targetPath) + "/." + BaseNameOf(targetPath) + ".";
    for (int i = 0; i < RandomLetters; ++i) {
        name += Letters[pick(random)];
    }
    return name + AtomicFile::TemporarySuffix;
}

}  // namespace

std::unique_ptr<AtomicFile> AtomicFile::Create(const std::string& targetPath, std::string& error) {
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const std::string temporary = TemporaryNameFor(targetPath, random);
        // O_EXCL makes open fail with EEXIST when the name is taken, so an existing file is never
        // overwritten; the loop then draws new letters.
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
            // Saved before close and unlink, which may change errno.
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
    // Closed even after an error, so that the stream is released on every path; a failed close
    // counts only when nothing failed earlier.
    const int closed = std::fclose(stream);
    stream = nullptr;
    if (error.empty() && closed != 0) {
        error = std::strerror(errno);
    }
    // Both names are in one folder, so the rename replaces an existing target in one step; until
    // then the old target is intact.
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

// The null stream keeps a second call, such as the destructor's, from closing it twice.
void AtomicFile::Abandon() {
    if (stream != nullptr) {
        std::fclose(stream);
        stream = nullptr;
    }
    unlink(temporaryPath.c_str());
}

}  // namespace glint
