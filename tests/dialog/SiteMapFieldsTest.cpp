// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/SiteMapFields.h"

#include <gtest/gtest.h>

namespace glint {
namespace {

// Limits are inclusive: "-90" and "180" are taken, while "91" and "-180.5" are refused. Blanks are
// spaces and tabs, so a folder of only " \t " counts as missing.
TEST(SiteMapFields, NamesTheFirstFieldToFixOrTakesTheSiteAndTheFolderWithoutBlanks) {
    const struct {
        const char* latitude;
        const char* longitude;
        const char* folder;
        SiteField wrong;
        const char* takenFolder;
    } cases[] = {
        {" 46.2 ", "6.15", "  /home/me/maps\t", SiteField::None, "/home/me/maps"},
        {"-90", "180", "maps", SiteField::None, "maps"},
        {"91", "6.15", "maps", SiteField::Latitude, ""},
        {"46.2", "east", "maps", SiteField::Longitude, ""},
        {"46.2", "-180.5", "maps", SiteField::Longitude, ""},
        {"46.2", "6.15", " \t ", SiteField::Folder, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.latitude) + " / " + c.longitude + " / " + c.folder);
        SiteMapRequest request;
        const SiteFieldCheck check = ReadSiteFields(c.latitude, c.longitude, c.folder, request);
        EXPECT_EQ(check.wrong, c.wrong);
        // A refused coordinate leaves the folder empty, even though "maps" would be fine by
        // itself.
        EXPECT_EQ(check.folder, c.takenFolder);
        // Comparing two booleans checks both directions: a refusal needs a message, and a success
        // must not carry one.
        EXPECT_EQ(check.message.empty(), c.wrong == SiteField::None);
    }
}

}  // namespace
}  // namespace glint
