// SPDX-License-Identifier: GPL-3.0-or-later
#include "keystore/KeptCopies.h"

#include <filesystem>

#include "io/SmallFile.h"

namespace glint {
namespace {

// Keeps the contents of a damaged settings file under the first usable name in a numbered series.
// Small contents are written out as a new file, while large ones get a hard link. Both ways reuse
// a copy that already holds the same contents, pass over names that are taken, and give up when
// the series ends.
constexpr int MostKeptCopies = 1000;

std::string CopyName(const std::string& path, int number) {
    std::string name = path + ".bad";
    if (number != 1) {
        name += '.';
        name += std::to_string(number);
    }
    return name;
}

Status TooManyCopies(const std::string& path) {
    return Failure("There are already " + std::to_string(MostKeptCopies) + " copies of " + path +
                   "; remove the ones you do not need");
}

// Looks at the name itself without following a symbolic link, so a dangling link counts as taken.
// A lookup that fails counts as absent.
bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

Expected<std::string> KeepBytesCopy(const std::string& path, const std::string& bytes) {
    for (int number = 1; number <= MostKeptCopies; ++number) {
        const std::string copy = CopyName(path, number);
        // Compared whole, however large: a copy is never larger than the file it kept.
        const Expected<SmallFile> earlier = ReadSmallFile(copy, bytes.size());
        if (earlier.Ok() && earlier->found == SmallFile::Found::Read && earlier->bytes == bytes) {
            return copy;
        }
        // A name whose file differs or cannot be read is passed over; only a missing one may be
        // written.
        if (!earlier.Ok() || earlier->found != SmallFile::Found::Missing) {
            continue;
        }
        const Status written = WriteNewFile(copy, bytes);
        if (written.Ok()) {
            SyncFolderOf(copy);
            return copy;
        }
        // The name is still free, so the write failed for another reason than a collision, and its
        // error is returned instead of trying further names.
        if (!Exists(copy)) {
            return written;
        }
        // Made by another program meanwhile: try the next name.
    }
    return TooManyCopies(path);
}

Expected<std::string> KeepLargeCopy(const std::string& path) {
    for (int number = 1; number <= MostKeptCopies; ++number) {
        const std::string copy = CopyName(path, number);
        // The link from an earlier call is recognised by file identity, without comparing
        // contents.
        if (IsSameFile(copy, path)) {
            return copy;
        }
        const Status linked = LinkFile(path, copy);
        if (linked.Ok()) {
            SyncFolderOf(copy);
            return copy;
        }
        // A taken name leads to the next number; any other failure ends the search.
        if (!Exists(copy)) {
            return linked;
        }
    }
    return TooManyCopies(path);
}

}  // namespace glint
