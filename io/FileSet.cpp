// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/FileSet.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string_view>
#include <system_error>
#include <vector>

#include "io/AtomicFile.h"

namespace glint {
namespace {

namespace fs = std::filesystem;

// Ends the name of an earlier file while the new set is put in place. Unlike the temporary
// files, such a file left by a killed process is the user's only copy, so it is named apart.
constexpr char EarlierSuffix[] = ".glintreel-earlier";
constexpr int RandomLetters = 6;

fs::path PathOf(const std::string& text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

std::string TextOf(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

struct Slot {
    std::string named;  // the path as the caller gave it, for messages
    fs::path target;    // where the bytes go: the file a link names
    fs::path staged;    // the complete new file until it is put in place
    fs::path earlier;   // the earlier file while the set is put in place
    bool hadEarlier = false;
    bool movedAside = false;
    bool placed = false;
};

// ".map-100mi.bmp.x3Kd9a<suffix>" in the target's folder: hidden, and plainly ours.
fs::path HiddenBeside(const fs::path& target, std::string_view suffix, std::mt19937& random) {
    static constexpr char Letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<int> pick(0, sizeof Letters - 2);
    std::string name(1, '.');
    name += TextOf(target.filename());
    name += '.';
    for (int i = 0; i < RandomLetters; ++i) {
        name += Letters[pick(random)];
    }
    name += suffix;
    return target.parent_path() / PathOf(name);
}

fs::path FollowLink(const fs::path& path) {
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(path, error))) {
        fs::path real = fs::canonical(path, error);
        if (!error) {
            return real;
        }
    }
    return path;
}

Status WriteFailure(const std::string& named, const std::string& reason) {
    return Failure("Cannot write the file " + named + (reason.empty() ? "." : ": " + reason + "."));
}

// Writes the new file completely and durably under its staged name, with the earlier file's
// permissions.
Status Stage(Slot& slot, const std::vector<uint8_t>& bytes) {
    std::error_code error;
    const fs::path folder = slot.target.parent_path();
    if (!folder.empty()) {
        fs::create_directories(folder, error);
        if (error) {
            return Failure("Cannot create the folder " + TextOf(folder) + ": " + error.message() +
                           ".");
        }
    }
    const fs::file_status earlier = fs::symlink_status(slot.target, error);
    if (fs::is_directory(earlier)) {
        return WriteFailure(slot.named, "it is a folder");
    }
    slot.hadEarlier = fs::exists(earlier);
    const Expected<std::unique_ptr<AtomicFile>> file = AtomicFile::Create(TextOf(slot.staged));
    if (!file.Ok()) {
        return WriteFailure(slot.named, file.Message());
    }
    (*file)->Write(bytes.data(), bytes.size());
    if (const Status committed = (*file)->Commit(); !committed.Ok()) {
        return WriteFailure(slot.named, committed.Message());
    }
    if (slot.hadEarlier) {
        fs::permissions(slot.staged, earlier.permissions(), error);
    }
    return {};
}

// Moves every earlier file aside, then every new one in.
Status PutInPlace(std::vector<Slot>& slots) {
    std::error_code error;
    for (Slot& slot : slots) {
        if (slot.hadEarlier) {
            fs::rename(slot.target, slot.earlier, error);
            if (error) {
                return WriteFailure(slot.named, error.message());
            }
            slot.movedAside = true;
        }
    }
    for (Slot& slot : slots) {
        fs::rename(slot.staged, slot.target, error);
        if (error) {
            return WriteFailure(slot.named, error.message());
        }
        slot.placed = true;
    }
    return {};
}

// Gives every target its earlier file back, or none where there was none.
void PutBack(std::vector<Slot>& slots) {
    for (Slot& slot : slots) {
        std::error_code error;
        if (slot.placed) {
            fs::remove(slot.target, error);
        }
        if (slot.movedAside) {
            fs::rename(slot.earlier, slot.target, error);
        }
    }
}

// The earlier files a killed run left beside `target`: ".<name>.<letters><EarlierSuffix>".
std::vector<fs::path> LeftEarlierFiles(const fs::path& target) {
    std::string prefix(1, '.');
    prefix += TextOf(target.filename());
    prefix += '.';
    const std::string_view suffix = EarlierSuffix;
    std::vector<fs::path> found;
    std::error_code error;
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = TextOf(entry->path().filename());
        if (name.size() == prefix.size() + RandomLetters + suffix.size() &&
            name.starts_with(prefix) && name.ends_with(suffix)) {
            found.push_back(entry->path());
        }
    }
    return found;
}

// A run killed while it put a set in place left some earlier files aside. When a target is
// missing beside its earlier file, the new set was not all in place: the earlier set comes back
// whole. Otherwise the new set is whole and the earlier files go.
void RecoverInterruptedSet(const std::vector<Slot>& slots) {
    std::vector<std::vector<fs::path>> left;
    bool newSetWhole = true;
    for (const Slot& slot : slots) {
        left.push_back(LeftEarlierFiles(slot.target));
        std::error_code error;
        if (!left.back().empty() && !fs::exists(fs::symlink_status(slot.target, error))) {
            newSetWhole = false;
        }
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        std::error_code error;
        if (!newSetWhole && !left[i].empty()) {
            fs::rename(left[i].front(), slots[i].target, error);
        }
        for (const fs::path& earlier : left[i]) {
            fs::remove(earlier, error);
        }
    }
}

}  // namespace

Status WriteFileSet(const std::vector<FileContent>& files) {
    std::mt19937 random(std::random_device{}());
    std::vector<Slot> slots(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        Slot& slot = slots[i];
        slot.named = files[i].path;
        slot.target = FollowLink(PathOf(files[i].path));
        slot.staged = HiddenBeside(slot.target, AtomicFile::TemporarySuffix, random);
        slot.earlier = HiddenBeside(slot.target, EarlierSuffix, random);
    }
    RecoverInterruptedSet(slots);
    Status status;
    for (size_t i = 0; i < files.size() && status.Ok(); ++i) {
        status = Stage(slots[i], files[i].bytes);
    }
    if (status.Ok()) {
        status = PutInPlace(slots);
    }
    if (!status.Ok()) {
        PutBack(slots);
    }
    std::error_code error;
    for (const Slot& slot : slots) {
        fs::remove(status.Ok() ? slot.earlier : slot.staged, error);
    }
    return status;
}

}  // namespace glint
