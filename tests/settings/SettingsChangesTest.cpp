// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsChanges.h"

#include <gtest/gtest.h>

#include "tests/support/SampleSettings.h"

namespace glint {
namespace {

// Every field of NonDefaultSettings differs from its default: a field the merge forgot would
// keep the base's value.
TEST(SettingsChanges, EveryChangedFieldIsTakenAndEveryOtherKept) {
    const ExportSettings defaults;
    const ExportSettings changed = test::NonDefaultSettings();
    EXPECT_TRUE(KeepChanges(defaults, defaults, changed) == changed);
    EXPECT_TRUE(KeepChanges(changed, defaults, defaults) == changed);

    ExportSettings shown = defaults;
    ExportSettings typed = defaults;
    typed.persistenceMinutes = 17;
    typed.mapFile[2] = "typed.bmp";
    ExportSettings expected = changed;
    expected.persistenceMinutes = 17;
    expected.mapFile[2] = "typed.bmp";
    EXPECT_TRUE(KeepChanges(changed, shown, typed) == expected);
}

}  // namespace
}  // namespace glint
