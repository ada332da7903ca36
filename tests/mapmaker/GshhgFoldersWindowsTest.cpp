// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "mapmaker/GshhgFiles.h"

namespace glint {
namespace {

// A Windows user has no Debian packages: the messages name the installed .gshhg files and say
// what the installer carries and where finer data goes.
TEST(GshhgFoldersWindows, MissingDataIsToldInWindowsTerms) {
    // The whole text is compared, so a change of wording, spacing or file name in the messages has
    // to be made here as well. The third case lists the high shoreline before the full river, yet
    // its message names the full resolution and its file first: the order is finest first, not
    // that of the list. It also shows that a mixed list gets both remedies, the installer before
    // the packed files.
    const struct {
        std::vector<GshhgFile> missing;
        const char* message;
    } cases[] = {
        {{{GshhgLayer::Shore, MapResolution::Low}},
         "The low-resolution shoreline data (binned_GSHHS_l.gshhg) is not installed. Install "
         "Glintreel again: its installer puts the low, intermediate and high resolutions in the "
         "shoreline folder beside the programs."},
        {{{GshhgLayer::Shore, MapResolution::Full}},
         "The full-resolution shoreline data (binned_GSHHS_f.gshhg) is not installed. Put the "
         "packed full-resolution files in %LOCALAPPDATA%\\Glintreel\\shoreline "
         "(shoreline\\README.txt beside the programs says how to make them)."},
        {{{GshhgLayer::Shore, MapResolution::High}, {GshhgLayer::River, MapResolution::Full}},
         "The full- and high-resolution shoreline data (binned_river_f.gshhg, "
         "binned_GSHHS_h.gshhg) is not installed. Install Glintreel again: its installer puts "
         "the low, intermediate and high resolutions in the shoreline folder beside the "
         "programs. Put the packed full-resolution files in "
         "%LOCALAPPDATA%\\Glintreel\\shoreline (shoreline\\README.txt beside the programs says "
         "how to make them)."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MissingDataMessage(c.missing), c.message);
    }
    // The first resolution is the one asked for and the second the one used instead. The ranges
    // are joined with "and" and carry the unit once, after the last.
    EXPECT_EQ(SubstituteSentence(MapResolution::Full, MapResolution::High, {100, 200}),
              "The full-resolution shoreline data is not installed: the 100 and 200 mi maps use "
              "the high resolution.");
}

}  // namespace
}  // namespace glint
