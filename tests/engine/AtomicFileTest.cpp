// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/GifDecoder.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

// Takes one target through both endings of an AtomicFile: destroyed without Commit, which must
// leave the old bytes, and committed, which must replace them. The mask is set to 022 so the
// permission check at the end does not depend on the environment.
TEST(AtomicFile, ReplacesTheTargetOnlyWhenCommitted) {
    const mode_t previousMask = umask(022);
    test::TempDir dir;
    const std::string target = dir.File("anim.gif");
    test::WriteFileBytes(target, "old");
    std::string error;
    {
        auto file = AtomicFile::Create(target, error);
        ASSERT_TRUE(file) << error;
        file->Put('n');
        EXPECT_EQ(test::ReadFileBytes(target), std::vector<uint8_t>({'o', 'l', 'd'}));
    }  // dropped without commit
    EXPECT_EQ(test::ReadFileBytes(target), std::vector<uint8_t>({'o', 'l', 'd'}));
    // Only the target may remain in the folder, so dropping the file must also delete its
    // temporary one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    auto file = AtomicFile::Create(target, error);
    file->Put('n');
    ASSERT_TRUE(file->Commit());
    EXPECT_EQ(test::ReadFileBytes(target), std::vector<uint8_t>({'n'}));
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_NE(info.st_mode & S_IRGRP, 0u) << "a web page's GIF must stay readable to others";
    umask(previousMask);
}

TEST(AtomicFile, NamesItsTemporaryFileRecognisablyBesideTheTarget) {
    test::TempDir dir;
    std::string error;
    auto file = AtomicFile::Create(dir.File("out.gif"), error);
    ASSERT_TRUE(file) << error;
    const std::filesystem::path temporary = file->TemporaryPath();
    EXPECT_EQ(temporary.parent_path(), std::filesystem::path(dir.Path()));
    const std::string name = temporary.filename().string();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(name.rfind(".out.gif.", 0), 0u) << name;
    EXPECT_TRUE(name.ends_with(".glintreel-partial")) << name;
    EXPECT_TRUE(std::filesystem::exists(temporary));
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
    // An empty result means the file is absent or has no such line; the caller then skips its
    // test.
    return {};
}

// One thread polls the mask while this one creates files, so even a brief change can be seen.
TEST(AtomicFile, NeverChangesTheProcessUmask) {
    const mode_t previousMask = umask(027);
    const std::string expected = CurrentUmask();
    if (expected.empty()) {
        // GTEST_SKIP returns from the test, so the mask has to be restored first.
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
        // The returned object dies at the end of the statement, so each round creates and discards
        // a temporary file without committing it.
        AtomicFile::Create(dir.File("anim.gif"), error);
    }
    done = true;
    // Joining first means the count is final when it is checked.
    watcher.join();
    EXPECT_EQ(changes, 0);
    auto file = AtomicFile::Create(dir.File("anim.gif"), error);
    ASSERT_TRUE(file && file->Commit()) << error;
    struct stat info {};
    ASSERT_EQ(stat(dir.File("anim.gif").c_str(), &info), 0);
    // 0666 with the bits of 027 removed gives 0640: the committed file must respect the mask as an
    // ordinary new file does.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    umask(previousMask);
}

TEST(AtomicFile, ReportsAFolderThatCannotHoldTheFile) {
    std::string error;
    EXPECT_FALSE(AtomicFile::Create("/nonexistent-folder/anim.gif", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace glint
