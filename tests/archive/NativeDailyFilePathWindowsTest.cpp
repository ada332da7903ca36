// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "archive/DailyFilePath.h"

namespace glint {
namespace {

// Checks the native path rules of a Windows build: parts are joined with backslashes, with or
// without a year folder, and the upper-case spelling is empty, so there is no second name to try.
const COleDateTime NativeSeventhOfMarch2001(2001, 3, 7, 15, 30, 0);

TEST(NativeDailyFilePath, FollowsTheWindowsRules) {
    EXPECT_EQ(DailyFilePath("E:\\Strikes", NativeSeventhOfMarch2001), "E:\\Strikes\\030701.dat");
    EXPECT_EQ(
        DailyFilePath(std::string("E:\\Strikes") + YearFolderMarker, NativeSeventhOfMarch2001),
        "E:\\Strikes\\2001\\030701.dat");
}

TEST(NativeDailyFilePath, NeedsNoUpperCaseExtensionSinceCaseIsIgnored) {
    EXPECT_EQ(UpperCaseDailyFilePath("e:\\030701.dat"), "");
}

}  // namespace
}  // namespace glint
