// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/DailyFilePath.h"

#include <gtest/gtest.h>

namespace glint {
namespace {

// Checks how a data directory and a date become the path of a daily file, under Windows and POSIX
// rules alike, as both functions run in the same build. Tables of PathCase pair a directory with
// the expected path, and a failing row prints its directory before the loop goes on to the next.
struct PathCase {
    const char* dataDirectory;
    const char* expected;
};

const COleDateTime SeventhOfMarch2001(2001, 3, 7, 15, 30, 0);

TEST(DailyFilePath, FollowsTheWindowsFolderRulesKeepingTheUsersSpelling) {
    // The marker is two slashes followed by the word year in any letter case; the last five
    // characters of the directory then give way to the year. E:\Strikes\\Year loses \Year and,
    // with 2001 added, becomes E:\Strikes\2001. A slash at the end shifts the cut by one, so both
    // slashes before the year stay.
    const PathCase cases[] = {
        {"", "030701.dat"},
        {"E:", "E:\\030701.dat"},
        {"E:\\Strikes", "E:\\Strikes\\030701.dat"},
        {"E:\\Strikes\\", "E:\\Strikes\\030701.dat"},
        {"E:\\Strikes\\\\Year", "E:\\Strikes\\2001\\030701.dat"},
        {"E:\\Strikes\\Year", "E:\\Strikes\\Year\\030701.dat"},
        {"E:\\Strikes\\\\YEAR\\", "E:\\Strikes\\\\2001\\030701.dat"},
        // The marker anywhere: the last five characters go all the same.
        {"E:\\\\year\\Strikes", "E:\\\\year\\St2001\\030701.dat"},
        {"E:/Strikes", "E:/Strikes\\030701.dat"},
        // Windows takes either slash, so the marker may be written with either.
        {"E:\\Strikes//Year", "E:\\Strikes/2001\\030701.dat"},
        {"Z:/data/archive//year", "Z:/data/archive/2001\\030701.dat"},
        {"E:\\Strikes/\\YEAR", "E:\\Strikes/2001\\030701.dat"},
        // Letters beyond ASCII, in UTF-8, as the user typed them; the path is shown in warnings.
        {"C:\\M\xc3\xa9t\xc3\xa9o\xe9\x9b\xb7\\Archive",
         "C:\\M\xc3\xa9t\xc3\xa9o\xe9\x9b\xb7\\Archive\\030701.dat"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(DailyFilePathWindows(c.dataDirectory, SeventhOfMarch2001), c.expected)
            << "directory " << c.dataDirectory;
    }
}

TEST(DailyFilePath, FollowsThePosixFolderRulesKeepingTheLetterCase) {
    // Backslashes come out as forward slashes, and one is added before the file name only where
    // the directory is not empty and has none at its end.
    const PathCase cases[] = {
        {"", "030701.dat"},
        {"E:", "E:/030701.dat"},
        {"/data/Strikes", "/data/Strikes/030701.dat"},
        {"/data/Strikes/", "/data/Strikes/030701.dat"},
        {"/data/Strikes//Year", "/data/Strikes/2001/030701.dat"},
        {"/data/Strikes//YEAR/", "/data/Strikes//2001/030701.dat"},
        {"/data/Strikes/year", "/data/Strikes/year/030701.dat"},
        {"/data/Strikes\\\\yEaR", "/data/Strikes/2001/030701.dat"},
        {"E:\\Strikes\\\\Year", "E:/Strikes/2001/030701.dat"},
        {"data\\Strikes\\", "data/Strikes/030701.dat"},
        {"/", "/030701.dat"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(DailyFilePathPosix(c.dataDirectory, SeventhOfMarch2001), c.expected)
            << "directory " << c.dataDirectory;
    }
}

TEST(DailyFilePath, NamesTheFileAfterMonthDayAndTwoYearDigits) {
    EXPECT_EQ(DailyFilePathPosix("", COleDateTime(2000, 12, 31, 23, 59, 59)), "123100.dat");
    EXPECT_EQ(DailyFilePathPosix("", COleDateTime(2010, 1, 2, 0, 0, 0)), "010210.dat");
    // The calendar date after rounding to the second.
    EXPECT_EQ(DailyFilePathPosix("", COleDateTime::FromOleDate(36891.99999999)), "010101.dat");
}

TEST(DailyFilePath, UpperCaseExtensionReplacesOnlyALowerCaseDat) {
    EXPECT_EQ(UpperCaseExtensionOf("/a/030701.dat"), "/a/030701.DAT");
    // Empty means there is no second spelling to try.
    EXPECT_EQ(UpperCaseExtensionOf("/a/030701.DAT"), "");
    EXPECT_EQ(UpperCaseExtensionOf("dat"), "");
}

}  // namespace
}  // namespace glint
