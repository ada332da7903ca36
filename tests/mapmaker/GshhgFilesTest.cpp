// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/GshhgFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace glint {
namespace {

using enum MapResolution;

// The expected results add up to one rule: the resolution fewest steps from the one asked wins,
// and the finer wins a tie. Asked for High, Full and Intermediate are both one step off, so Full
// is taken. Asked for Low, Crude at one step beats Full at three. River and border files never
// stand in for a shoreline.
TEST(GshhgFiles, AMissingResolutionGivesWayToTheNearestInstalledTheFinerFirst) {
    const struct {
        std::vector<std::string> installed;  // shoreline files in the folder
        MapResolution asked;
        const char* file;  // found, or none
        MapResolution resolution;
    } cases[] = {
        {{"binned_GSHHS_h.nc", "binned_GSHHS_l.nc"}, High, "binned_GSHHS_h.nc", High},
        {{"binned_GSHHS_c.nc", "binned_GSHHS_l.nc", "binned_GSHHS_i.nc"},
         High,
         "binned_GSHHS_i.nc",
         Intermediate},
        {{"binned_GSHHS_f.nc", "binned_GSHHS_i.nc"}, High, "binned_GSHHS_f.nc", Full},
        {{"binned_GSHHS_c.nc", "binned_GSHHS_i.nc"}, Low, "binned_GSHHS_i.nc", Intermediate},
        {{"binned_GSHHS_c.nc", "binned_GSHHS_f.nc"}, Low, "binned_GSHHS_c.nc", Crude},
        {{"binned_GSHHS_h.nc"}, Crude, "binned_GSHHS_h.nc", High},
        {{"binned_river_l.nc", "binned_border_l.nc"}, Low, nullptr, Low},
        {{}, Intermediate, nullptr, Intermediate},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        for (const std::string& name : c.installed) {
            // Empty files are enough here, because the cases turn on file names and not on
            // contents.
            test::WriteFileBytes(dir.File(name), "");
        }
        const auto found = FindNearestGshhgFile({GshhgLayer::Shore, c.asked}, {dir.Path()});
        // This must stop a mismatch before c.file is used below, where a null name would reach
        // dir.File.
        ASSERT_EQ(found.has_value(), c.file != nullptr) << c.installed.size();
        if (found) {
            // Element by element: the separator differs between systems.
            EXPECT_EQ(std::filesystem::path(found->path), std::filesystem::path(dir.File(c.file)));
            EXPECT_EQ(found->resolution, c.resolution);
        }
    }
}

}  // namespace
}  // namespace glint
