// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "io/AtomicFilePlatform.h"
#include "io/TemporaryName.h"

namespace glint {

std::string TemporaryNameFor(const std::string& targetPath, std::string_view separators,
                             std::mt19937& random) {
    static constexpr char Letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int RandomLetters = 6;
    std::uniform_int_distribution<int> pick(0, sizeof Letters - 2);
    const auto separator = targetPath.find_last_of(separators);
    const size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    std::string name = targetPath.substr(0, nameStart) + "." + targetPath.substr(nameStart) + ".";
    for (int i = 0; i < RandomLetters; ++i) {
        name += Letters[pick(random)];
    }
    return name + AtomicFile::TemporarySuffix;
}

AtomicFile::AtomicFile(std::string target, std::string temporary, std::FILE* file)
    : targetPath(std::move(target)), temporaryPath(std::move(temporary)), stream(file) {}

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
    // The first failure is the one reported; the steps after it only clean up.
    if (error.empty() && std::fflush(stream) != 0) {
        error = std::strerror(errno);
    }
    if (error.empty()) {
        error = SyncToDisk(stream);
    }
    const int closed = std::fclose(stream);
    stream = nullptr;
    if (error.empty() && closed != 0) {
        error = std::strerror(errno);
    }
    if (error.empty()) {
        error = MoveOverTarget(temporaryPath, targetPath);
    }
    if (!error.empty()) {
        RemoveTemporary(temporaryPath);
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
    RemoveTemporary(temporaryPath);
}

}  // namespace glint
