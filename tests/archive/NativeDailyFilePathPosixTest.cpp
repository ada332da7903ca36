// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "archive/DailyFilePath.h"

namespace glint {
namespace {

// Checks the native path rules of a POSIX build: the year marker becomes a year folder joined with
// slashes, and a second spelling ending in .DAT is offered.
const COleDateTime NativeSeventhOfMarch2001(2001, 3, 7, 15, 30, 0);

TEST(NativeDailyFilePath, FollowsThePosixRules) {
    EXPECT_EQ(DailyFilePath(std::string("/Strikes") + YearFolderMarker, NativeSeventhOfMarch2001),
              "/Strikes/2001/030701.dat");
}

TEST(NativeDailyFilePath, OffersTheUpperCaseExtensionSinceCaseMatters) {
    EXPECT_EQ(UpperCaseDailyFilePath("/a/030701.dat"), "/a/030701.DAT");
}

}  // namespace
}  // namespace glint
