// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/GifDecoder.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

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

TEST(AtomicFile, ReportsAFolderThatCannotHoldTheFileAndAFolderAsTheTarget) {
    test::TempDir dir;
    std::filesystem::create_directory(dir.File("anim.gif"));
    for (const std::string& target :
         {std::string("/nonexistent-folder/anim.gif"), dir.File("anim.gif")}) {
        std::string error;
        EXPECT_FALSE(AtomicFile::Create(target, error)) << target;
        EXPECT_FALSE(error.empty()) << target;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

}  // namespace
}  // namespace glint
