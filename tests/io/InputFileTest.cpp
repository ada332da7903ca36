// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/InputFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempDir.h"

namespace glint {
namespace {

// Checks that OpenRegularFile opens a file whose UTF-8 name has a space and accented letters, and
// gives an empty handle for a folder, a missing file and the null device.
TEST(OpenRegularFile, OpensAFileNamedInUtf8) {
    test::TempDir dir;
    const std::string path = dir.File("Karte \xc3\xa9t\xc3\xa9.bmp");
    test::WriteFileBytes(path, "BM");
    const InputFile file = OpenRegularFile(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(std::fgetc(file.get()), 'B');
}

TEST(OpenRegularFile, RefusesWhatIsNoRegularFile) {
    test::TempDir dir;
    std::filesystem::create_directory(test::Utf8Path(dir.File("folder")));
    EXPECT_FALSE(OpenRegularFile(dir.File("folder")));
    EXPECT_FALSE(OpenRegularFile(dir.File("missing.bmp")));
    // The null device exists and can be opened, so a successful open alone is not enough.
    EXPECT_FALSE(OpenRegularFile(GLINT_NULL_DEVICE));
}

}  // namespace
}  // namespace glint
