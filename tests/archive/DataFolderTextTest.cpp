// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/DataFolderText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive/DailyFilePath.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

// Checks which folder text is offered for a picked folder: the plain path, or the path with the
// year marker added. Each table row fills a fresh temporary folder with small files, and the
// result depends on where names shaped like a daily file lie. Daily files directly in the folder
// win over year folders, and a folder that cannot be read comes back unchanged.
struct FolderCase {
    const char* name;
    std::vector<std::string> files;  // below the picked folder
    bool yearForm;
};

TEST(DataFolderText, OffersTheYearFormOnlyWhereTheDailyFilesLieInYearFolders) {
    const FolderCase cases[] = {
        {"daily files in the folder", {"071424.dat"}, false},
        {"daily files in year folders", {"2024/071424.dat", "2023/010123.DAT"}, true},
        {"both: the folder's own files win", {"071424.dat", "2024/071524.dat"}, false},
        {"a year folder without daily files", {"2024/notes.txt"}, false},
        {"a daily file in a folder not named as a year", {"old/071424.dat"}, false},
        {"a name that is no date", {"2024/strikes.dat"}, false},
        {"an empty folder", {}, false},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        for (const std::string& file : c.files) {
            // A row such as "2024/071424.dat" needs its year folder first, since writing a file
            // does not create the folders above it.
            std::filesystem::create_directories(
                std::filesystem::path(dir.File(file)).parent_path());
            test::WriteFileBytes(dir.File(file), "x");
        }
        EXPECT_EQ(DataFolderText(dir.Path()),
                  c.yearForm ? dir.Path() + YearFolderMarker : dir.Path());
        // A separator at the end does not double before the marker.
        if (c.yearForm) {
            EXPECT_EQ(DataFolderText(dir.Path() + "/"), dir.Path() + YearFolderMarker);
        }
    }
}

TEST(DataFolderText, KeepsAFolderThatCannotBeReadAsPicked) {
    EXPECT_EQ(DataFolderText("/no/such/folder"), "/no/such/folder");
}

}  // namespace
}  // namespace glint
