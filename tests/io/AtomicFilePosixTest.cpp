// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/TempDir.h"

namespace glint {
namespace {

TEST(AtomicFile, CommittedFileIsReadableToOthersUnderTheUsualUmask) {
    const mode_t previousMask = umask(022);
    test::TempDir dir;
    const std::string target = dir.File("anim.gif");
    std::string error;
    auto file = AtomicFile::Create(target, error);
    ASSERT_TRUE(file && file->Commit()) << error;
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
    std::string error;
    for (int i = 0; i < 2000 && changes == 0; ++i) {
        AtomicFile::Create(dir.File("anim.gif"), error);
    }
    done = true;
    watcher.join();
    EXPECT_EQ(changes, 0);
    auto file = AtomicFile::Create(dir.File("anim.gif"), error);
    ASSERT_TRUE(file && file->Commit()) << error;
    struct stat info {};
    ASSERT_EQ(stat(dir.File("anim.gif").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    umask(previousMask);
}

// A folder of the target's name is refused at once, not after the whole export.
TEST(AtomicFile, RefusesAFolderAsTheTarget) {
    test::TempDir dir;
    std::filesystem::create_directory(dir.File("anim.gif"));
    std::string error;
    EXPECT_FALSE(AtomicFile::Create(dir.File("anim.gif"), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

}  // namespace
}  // namespace glint
