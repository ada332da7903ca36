// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/FileIdentity.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempDir.h"

namespace glint {
namespace {

// Checks that a file's identity follows the file itself, not its path or its bytes. A dotted path
// and a hard link must give the identity of the first file, a copy with equal content another one,
// and a missing file or an empty path none.
TEST(IdentifyFile, TellsOneFileFromAnotherHoweverThePathIsSpelled) {
    test::TempDir dir;
    std::filesystem::create_directory(test::Utf8Path(dir.File("maps")));
    const std::string map = dir.File("maps/Karte \xc3\xa9t\xc3\xa9.bmp");
    test::WriteFileBytes(map, "BM");
    test::WriteFileBytes(dir.File("copy.bmp"), "BM");
    std::filesystem::create_hard_link(test::Utf8Path(map), test::Utf8Path(dir.File("hard.bmp")));

    const std::optional<FileIdentity> identity = IdentifyFile(map);
    ASSERT_TRUE(identity);
    EXPECT_EQ(IdentifyFile(dir.File("maps/../maps/./Karte \xc3\xa9t\xc3\xa9.bmp")), identity);
    EXPECT_EQ(IdentifyFile(dir.File("hard.bmp")), identity);
    EXPECT_NE(IdentifyFile(dir.File("copy.bmp")), identity);
    EXPECT_FALSE(IdentifyFile(dir.File("missing.bmp")));
    EXPECT_FALSE(IdentifyFile(""));
}

}  // namespace
}  // namespace glint
