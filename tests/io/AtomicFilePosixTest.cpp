// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/AtomicFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "tests/support/GifDecoder.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

TEST(AtomicFile, CommittedFileIsReadableToOthersUnderTheUsualUmask) {
    const mode_t previousMask = umask(022);
    test::TempDir dir;
    const std::string target = dir.File("anim.gif");
    auto file = AtomicFile::Create(target);
    ASSERT_TRUE(file.Ok() && (*file)->Commit().Ok()) << file.Message();
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_NE(info.st_mode & S_IRGRP, 0u) << "a web page's GIF must stay readable to others";
    umask(previousMask);
}

// The umask is process-wide: changing it even briefly gives files other threads create at that
// moment the wrong mode. Linux shows the current mask in /proc/self/status.
std::string CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            return line;
        }
    }
    return {};
}

TEST(AtomicFile, NeverChangesTheProcessUmask) {
    const mode_t previousMask = umask(027);
    const std::string expected = CurrentUmask();
    if (expected.empty()) {
        umask(previousMask);
        GTEST_SKIP() << "no umask in /proc/self/status";
    }
    test::TempDir dir;
    std::atomic<bool> done = false;
    std::atomic<int> changes = 0;
    std::thread watcher([&] {
        while (!done) {
            changes += CurrentUmask() != expected;
        }
    });
    for (int i = 0; i < 2000 && changes == 0; ++i) {
        (void)AtomicFile::Create(dir.File("anim.gif"));
    }
    done = true;
    watcher.join();
    EXPECT_EQ(changes, 0);
    auto file = AtomicFile::Create(dir.File("anim.gif"));
    ASSERT_TRUE(file.Ok() && (*file)->Commit().Ok()) << file.Message();
    struct stat info {};
    ASSERT_EQ(stat(dir.File("anim.gif").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    umask(previousMask);
}

// A folder of the target's name is refused at once, not after the whole export.
TEST(AtomicFile, RefusesAFolderAsTheTarget) {
    test::TempDir dir;
    std::filesystem::create_directory(dir.File("anim.gif"));
    const auto file = AtomicFile::Create(dir.File("anim.gif"));
    EXPECT_FALSE(file.Ok());
    EXPECT_FALSE(file.Message().empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

bool Commits(const std::string& target, const std::string& text) {
    auto file = AtomicFile::Create(target);
    if (!file.Ok()) {
        return false;
    }
    (*file)->Write(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return (*file)->Commit().Ok();
}

// www/lightning.gif leads to srv/real.gif: the file in srv changes, the link stays a link.
TEST(AtomicFile, WritesThroughSymbolicLinksToTheFileTheyLeadTo) {
    struct LinkCase {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // link, what it holds
        bool targetExists;
    };
    const LinkCase cases[] = {
        {"relative link", {{"www/lightning.gif", "../srv/real.gif"}}, true},
        {"absolute link", {{"www/lightning.gif", "ABS/srv/real.gif"}}, true},
        {"chain of links",
         {{"www/lightning.gif", "../srv/middle.gif"}, {"srv/middle.gif", "real.gif"}},
         true},
        {"link to a file not made yet", {{"www/lightning.gif", "../srv/real.gif"}}, false},
    };
    for (const LinkCase& c : cases) {
        test::TempDir dir;
        fs::create_directories(dir.File("www"));
        fs::create_directories(dir.File("srv"));
        for (auto [link, holds] : c.links) {
            if (holds.rfind("ABS", 0) == 0) {
                holds = dir.Path() + holds.substr(3);
            }
            fs::create_symlink(holds, dir.File(link));
        }
        if (c.targetExists) {
            test::WriteFileBytes(dir.File("srv/real.gif"), "old");
        }
        auto made = AtomicFile::Create(dir.File("www/lightning.gif"));
        ASSERT_TRUE(made.Ok()) << c.what << ": " << made.Message();
        auto& file = *made;
        EXPECT_TRUE(fs::equivalent(fs::path(file->TemporaryPath()).parent_path(), dir.File("srv")))
            << c.what;
        file->Put('n');
        ASSERT_TRUE(file->Commit().Ok()) << c.what << ": " << file->WriteStatus().Message();

        EXPECT_EQ(test::ReadFileBytes(dir.File("srv/real.gif")), Bytes("n")) << c.what;
        for (const auto& [link, holds] : c.links) {
            EXPECT_TRUE(fs::is_symlink(dir.File(link))) << c.what << ": " << link;
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.File("www")), {}), 1) << c.what;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.File("srv")), {}),
                  static_cast<long>(c.links.size()))
            << c.what;
    }
}

TEST(AtomicFile, RefusesLinksThatLeadInACircle) {
    test::TempDir dir;
    fs::create_symlink("b.gif", dir.File("a.gif"));
    fs::create_symlink("a.gif", dir.File("b.gif"));
    const auto file = AtomicFile::Create(dir.File("a.gif"));
    EXPECT_FALSE(file.Ok());
    EXPECT_FALSE(file.Message().empty());
    EXPECT_TRUE(fs::is_symlink(dir.File("a.gif")));
    EXPECT_TRUE(fs::is_symlink(dir.File("b.gif")));
}

TEST(AtomicFile, KeepsThePermissionsOfTheFileItReplaces) {
    const mode_t previousMask = umask(022);
    test::TempDir dir;
    for (const mode_t mode : {0600, 0640, 0604, 0660, 0755}) {
        const std::string target = dir.File("anim.gif");
        test::WriteFileBytes(target, "old");
        ASSERT_EQ(chmod(target.c_str(), mode), 0);
        ASSERT_TRUE(Commits(target, "new"));
        struct stat info {};
        ASSERT_EQ(stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, mode) << std::oct << mode;
    }
    umask(previousMask);
}

// Only root may give a file away; anyone may give it a group of their own.
TEST(AtomicFile, KeepsTheOwnerAndGroupOfTheFileItReplacesWhereAllowed) {
    test::TempDir dir;
    const std::string target = dir.File("anim.gif");
    test::WriteFileBytes(target, "old");
    uid_t owner = geteuid();
    gid_t group = getegid();
    if (geteuid() == 0) {
        owner = 4242;
        group = 4343;
    } else {
        gid_t groups[64];
        const int count = getgroups(64, groups);
        for (int i = 0; i < count; ++i) {
            if (groups[i] != getegid()) {
                group = groups[i];
            }
        }
        if (group == getegid()) {
            GTEST_SKIP() << "the user belongs to no second group";
        }
    }
    ASSERT_EQ(chown(target.c_str(), owner, group), 0);
    ASSERT_TRUE(Commits(target, "new"));
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, owner);
    EXPECT_EQ(info.st_gid, group);
}

// A partial file whose writer was killed outright, as SIGKILL or a power cut leaves it.
std::string PartialOfKilledWriter(const std::string& target) {
    int ready[2];
    if (pipe(ready) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        auto file = AtomicFile::Create(target);
        if (file.Ok()) {
            (*file)->Put('p');
            const std::string& path = (*file)->TemporaryPath();
            [[maybe_unused]] const ssize_t sent = write(ready[1], path.data(), path.size());
        }
        close(ready[1]);
        raise(SIGKILL);
    }
    close(ready[1]);
    char path[4096];
    const ssize_t length = read(ready[0], path, sizeof path);
    close(ready[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

TEST(AtomicFile, RemovesPartialFilesOfItsTargetThatNoWriterHolds) {
    test::TempDir dir;
    const std::string target = dir.File("out.gif");
    const std::string killed = PartialOfKilledWriter(target);
    ASSERT_FALSE(killed.empty());
    ASSERT_TRUE(fs::exists(killed));
    const std::string created = dir.File(".out.gif.AbC123.glintreel-partial");
    test::WriteFileBytes(created, "left");
    // Not partial files of out.gif: another target's, and names that only look alike.
    const std::vector<std::string> others = {
        ".other.gif.AbC123.glintreel-partial", ".out.gif.AbC12.glintreel-partial",
        ".out.gif.AbC1234.glintreel-partial",  ".out.gif.AbC-23.glintreel-partial",
        "out.gif.AbC123.glintreel-partial",    ".out.gif.AbC123.glintreel-partial.txt"};
    for (const std::string& name : others) {
        test::WriteFileBytes(dir.File(name), "other");
    }

    ASSERT_TRUE(Commits(target, "new"));
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_FALSE(fs::exists(created));
    for (const std::string& name : others) {
        EXPECT_TRUE(fs::exists(dir.File(name))) << name;
    }
    EXPECT_EQ(test::ReadFileBytes(target), Bytes("new"));
}

// A live process holds the lock on a partial file as a writer does while it writes.
TEST(AtomicFile, KeepsAPartialFileThatALiveProcessHoldsLocked) {
    test::TempDir dir;
    const std::string target = dir.File("out.gif");
    const std::string partial = dir.File(".out.gif.Wr1tng.glintreel-partial");
    test::WriteFileBytes(partial, "being written");
    int locked[2];
    int release[2];
    ASSERT_EQ(pipe(locked), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(locked[0]);
        close(release[1]);
        const int file = open(partial.c_str(), O_WRONLY);
        char signal = file >= 0 && flock(file, LOCK_EX) == 0 ? 'L' : 'F';
        [[maybe_unused]] const ssize_t sent = write(locked[1], &signal, 1);
        [[maybe_unused]] const ssize_t got = read(release[0], &signal, 1);
        _exit(0);
    }
    close(locked[1]);
    close(release[0]);
    char signal = 0;
    ASSERT_EQ(read(locked[0], &signal, 1), 1);
    ASSERT_EQ(signal, 'L');

    EXPECT_TRUE(Commits(target, "new"));
    EXPECT_TRUE(fs::exists(partial));

    close(release[1]);  // the writer ends, and its lock with it
    int status = 0;
    waitpid(child, &status, 0);
    close(locked[0]);
    EXPECT_TRUE(Commits(target, "newer"));
    EXPECT_FALSE(fs::exists(partial));
}

// Runs `work` in a child process as a user without root's rights (root opens any file, which
// hides the fault); true when it returned true.
bool RunsAsPlainUser(const std::function<bool()>& work) {
    constexpr uid_t Nobody = 65534;
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(Nobody) != 0 || setuid(Nobody) != 0)) {
            _exit(2);
        }
        _exit(work() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// A partial file takes its target's mode; one without read access (200, 000) that a killed
// export left must still go when the next export to the name cleans up, and one a live writer
// holds keeps its mode.
TEST(AtomicFile, RemovesAbandonedPartialFilesWhateverModeTheyTookFromTheTarget) {
    test::TempDir dir;
    ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);
    for (const mode_t mode : {mode_t{0200}, mode_t{0000}}) {
        SCOPED_TRACE(mode);
        const std::string target = dir.File("anim.gif");
        EXPECT_TRUE(RunsAsPlainUser([&] {
            const std::string abandoned =
                target.substr(0, target.rfind('/') + 1) + ".anim.gif.Qx7pLm.glintreel-partial";
            { std::ofstream(abandoned) << "left by a killed export"; }
            if (chmod(abandoned.c_str(), mode) != 0) {
                return false;
            }
            // A live writer's partial file of that mode, held for the whole check.
            if (!std::ofstream(target).good() || chmod(target.c_str(), mode) != 0) {
                return false;
            }
            auto live = AtomicFile::Create(target);
            if (!live.Ok() || std::filesystem::exists(abandoned)) {
                return false;
            }
            auto second = AtomicFile::Create(target);
            struct stat info {};
            const bool liveKept = second.Ok() &&
                                  stat((*live)->TemporaryPath().c_str(), &info) == 0 &&
                                  (info.st_mode & 0777) == mode;
            return liveKept && (*live)->Commit().Ok() && (*second)->Commit().Ok() &&
                   unlink(target.c_str()) == 0;
        }));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 0);
    }
}

// A name of 244 bytes is legal; its temporary name must be too, and be cleaned up as well.
TEST(AtomicFile, WritesAndCleansUpAfterATargetWhoseNameIsNearTheLongestAllowed) {
    test::TempDir dir;
    for (const size_t length : {size_t{229}, size_t{230}, size_t{244}, size_t{255}}) {
        SCOPED_TRACE(length);
        // Two-byte characters, so that a shortened name may cut one.
        std::string name;
        while (name.size() + 2 <= length - 4) {
            name += "\xC3\xA9";
        }
        name += std::string(length - 4 - name.size(), 'x') + ".gif";
        const std::string target = dir.File(name);
        const std::string killed = PartialOfKilledWriter(target);
        ASSERT_FALSE(killed.empty());
        ASSERT_TRUE(std::filesystem::exists(killed));
        EXPECT_LE(std::filesystem::path(killed).filename().string().size(), 255u);
        auto file = AtomicFile::Create(target);
        ASSERT_TRUE(file.Ok()) << file.Message();
        EXPECT_FALSE(std::filesystem::exists(killed));
        ASSERT_TRUE((*file)->Commit().Ok()) << (*file)->WriteStatus().Message();
        EXPECT_TRUE(std::filesystem::exists(target));
        std::filesystem::remove(target);
    }
}

}  // namespace
}  // namespace glint
