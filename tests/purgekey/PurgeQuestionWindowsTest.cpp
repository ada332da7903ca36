// SPDX-License-Identifier: GPL-3.0-or-later
#include "purgekey/PurgeQuestion.h"

#include <gtest/gtest.h>

namespace glint {
namespace {

// Pins the exact wording of the confirmation question on Windows, including the line break before
// its closing sentence.
TEST(PurgeQuestion, NamesTheRegistryEntriesOnWindows) {
    EXPECT_EQ(PurgeQuestion(),
              "This program will remove the registry entries created and used by Glintreel for "
              "Tempestra data.\nDo you wish to continue?");
}

}  // namespace
}  // namespace glint
