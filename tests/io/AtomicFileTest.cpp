// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/GifDecoder.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

size_t EntryCount(const std::string& folder) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(AtomicFile, ReplacesTheTargetOnlyWhenCommitted) {
    test::TempDir dir;
    const std::string target = dir.File("anim.gif");
    test::WriteFileBytes(target, "old");
    {
        auto fileMade = AtomicFile::Create(target);
        ASSERT_TRUE(fileMade.Ok()) << fileMade.Message();
        auto& file = *fileMade;
        file->Put('n');
        EXPECT_EQ(test::ReadFileBytes(target), std::vector<uint8_t>({'o', 'l', 'd'}));
    }  // dropped without commit
    EXPECT_EQ(test::ReadFileBytes(target), std::vector<uint8_t>({'o', 'l', 'd'}));
    EXPECT_EQ(EntryCount(dir.Path()), 1u);

    auto made = AtomicFile::Create(target);
    ASSERT_TRUE(made.Ok()) << made.Message();
    auto& file = *made;
    file->Put('n');
    ASSERT_TRUE(file->Commit().Ok()) << file->WriteStatus().Message();
    EXPECT_EQ(test::ReadFileBytes(target), std::vector<uint8_t>({'n'}));
    EXPECT_EQ(EntryCount(dir.Path()), 1u);
}

TEST(AtomicFile, NamesItsTemporaryFileRecognisablyBesideTheTarget) {
    test::TempDir dir;
    auto fileMade = AtomicFile::Create(dir.File("out.gif"));
    ASSERT_TRUE(fileMade.Ok()) << fileMade.Message();
    auto& file = *fileMade;
    const std::filesystem::path temporary = test::Utf8Path(file->TemporaryPath());
    EXPECT_EQ(temporary.parent_path(), test::Utf8Path(dir.Path()));
    const std::string name = temporary.filename().string();
    EXPECT_EQ(name.rfind(".out.gif.", 0), 0u) << name;
    EXPECT_TRUE(name.ends_with(".glintreel-partial")) << name;
    EXPECT_TRUE(std::filesystem::exists(temporary));
}

TEST(AtomicFile, WritesANameOutsideAscii) {
    test::TempDir dir;
    const std::string target = dir.File(
        "Gewitter \xc3\xbc"
        "ber K\xc3\xb6"
        "ln.gif");
    auto fileMade = AtomicFile::Create(target);
    ASSERT_TRUE(fileMade.Ok()) << fileMade.Message();
    auto& file = *fileMade;
    file->Put('g');
    ASSERT_TRUE(file->Commit().Ok()) << file->WriteStatus().Message();
    EXPECT_TRUE(std::filesystem::exists(test::Utf8Path(target)));
    EXPECT_EQ(EntryCount(dir.Path()), 1u);
}

TEST(AtomicFile, RemovesAnAbandonedPartialFileButNotOneStillBeingWritten) {
    test::TempDir dir;
    const std::string target = dir.File("out.gif");
    const std::string abandoned = dir.File(".out.gif.Qx7pLm.glintreel-partial");
    test::WriteFileBytes(abandoned, "left by a killed export");
    auto firstMade = AtomicFile::Create(target);
    ASSERT_TRUE(firstMade.Ok()) << firstMade.Message();
    auto& first = *firstMade;
    EXPECT_FALSE(std::filesystem::exists(test::Utf8Path(abandoned)));
    first->Put('1');

    auto secondMade = AtomicFile::Create(target);
    ASSERT_TRUE(secondMade.Ok()) << secondMade.Message();
    auto& second = *secondMade;
    EXPECT_TRUE(std::filesystem::exists(test::Utf8Path(first->TemporaryPath())));
    second->Put('2');
    ASSERT_TRUE(first->Commit().Ok()) << first->WriteStatus().Message();
    ASSERT_TRUE(second->Commit().Ok()) << second->WriteStatus().Message();
    EXPECT_EQ(test::ReadFileBytes(target), std::vector<uint8_t>({'2'}));
    EXPECT_EQ(EntryCount(dir.Path()), 1u);
}

TEST(AtomicFile, ReportsAFolderThatCannotHoldTheFile) {
    test::TempDir dir;
    const auto file = AtomicFile::Create(dir.File("missing-folder/anim.gif"));
    EXPECT_FALSE(file.Ok());
    EXPECT_FALSE(file.Message().empty());
}

}  // namespace
}  // namespace glint
