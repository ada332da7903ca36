// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include "tests/support/FailureText.h"
#include "tests/support/TempDir.h"
#include "tools/mapgen/MapGenerator.h"
#include "tools/strikegen/StrikeGenerator.h"

namespace glint::test {

// A small archive across midnight (14 and 15 July 2024, 3000 strikes a day, in year folders)
// in dir/archive and the sample maps in dir/maps, for tests that run whole programs. The test
// that includes this links the strike and map generators.
inline void WriteSmallSample(const TempDir& dir) {
    SampleArchiveOptions archive;
    archive.days = 2;
    archive.startDate = COleDateTime(2024, 7, 14, 0, 0, 0);
    archive.strikesPerDay = 3000;
    archive.outputDirectory = dir.File("archive");
    archive.yearFolders = true;
    const auto days = WriteSampleArchive(archive);
    ASSERT_TRUE(days.Ok()) << days.Message();
    ASSERT_EQ(test::FailureText(WriteSampleMaps(dir.File("maps"))), "");
}

}  // namespace glint::test
