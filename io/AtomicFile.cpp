// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "io/AtomicFilePlatform.h"
#include "io/TemporaryName.h"

namespace glint {
namespace {

constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t RandomLetters = 6;
// The longest file name the common file systems take, in bytes (ext4, XFS; NTFS counts
// UTF-16 units, never more than the bytes).
constexpr size_t MaxNameBytes = 255;

// The target's name as the temporary name holds it: shortened, at a character's start, so
// that the temporary name fits wherever the target's name fits.
std::string_view NamePart(std::string_view targetName) {
    constexpr size_t Room =
        MaxNameBytes - 2 - RandomLetters - (sizeof AtomicFile::TemporarySuffix - 1);
    if (targetName.size() <= Room) {
        return targetName;
    }
    size_t length = Room;
    while (length > 0 && (static_cast<unsigned char>(targetName[length]) & 0xC0) == 0x80) {
        --length;  // not inside a UTF-8 sequence
    }
    return targetName.substr(0, length);
}

}  // namespace

std::string TemporaryNameFor(const std::string& targetPath, std::string_view separators,
                             std::mt19937& random) {
    std::uniform_int_distribution<int> pick(0, sizeof Letters - 2);
    const auto separator = targetPath.find_last_of(separators);
    const size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    std::string name = targetPath.substr(0, nameStart) + "." +
                       std::string(NamePart(std::string_view(targetPath).substr(nameStart))) + ".";
    for (size_t i = 0; i < RandomLetters; ++i) {
        name += Letters[pick(random)];
    }
    return name + AtomicFile::TemporarySuffix;
}

bool IsTemporaryNameOf(std::string_view entryName, std::string_view fullTargetName) {
    const std::string_view targetName = NamePart(fullTargetName);
    const std::string_view suffix = AtomicFile::TemporarySuffix;
    const size_t prefixLength = 1 + targetName.size() + 1;  // "." name "."
    if (entryName.size() != prefixLength + RandomLetters + suffix.size() || entryName[0] != '.' ||
        entryName.substr(1, targetName.size()) != targetName ||
        entryName[prefixLength - 1] != '.' || !entryName.ends_with(suffix)) {
        return false;
    }
    const std::string_view letters = entryName.substr(prefixLength, RandomLetters);
    return letters.find_first_not_of(std::string_view(Letters, sizeof Letters - 1)) ==
           std::string_view::npos;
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

Status AtomicFile::Commit() {
    if (stream == nullptr) {
        return Failure(error);
    }
    // The first failure is the one reported; the steps after it only clean up. The file is
    // closed, and so unlocked, only once it has its place: a later export removes temporary
    // files that nobody holds.
    Status status = error.empty() ? Status() : Failure(error);
    if (status.Ok() && std::fflush(stream) != 0) {
        status = Failure(std::strerror(errno));
    }
    if (status.Ok()) {
        status = SyncToDisk(stream);
    }
    if (status.Ok()) {
        status = MoveOverTarget(temporaryPath, targetPath);
    }
    committed = status.Ok();
    if (!committed) {
        RemoveTemporary(temporaryPath);
    }
    const int closed = std::fclose(stream);
    stream = nullptr;
    if (status.Ok() && closed != 0) {
        status = Failure(std::strerror(errno));
    }
    error = status.Message();
    return status;
}

void AtomicFile::Abandon() {
    // Removed while still locked, so no other export's cleanup races for it.
    RemoveTemporary(temporaryPath);
    if (stream != nullptr) {
        std::fclose(stream);
        stream = nullptr;
    }
}

}  // namespace glint
