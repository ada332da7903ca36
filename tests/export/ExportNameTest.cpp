// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ExportName.h"

#include <gtest/gtest.h>

namespace glint {
namespace {

TEST(ExportName, AppendsGifOnlyWhenTheLastPartHasNoDot) {
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {
        {"anim", "anim.gif"},
        {"anim.png", "anim.png"},
        {"anim.", "anim."},
        {"anim.gif", "anim.gif"},
        {"C:\\maps.old\\anim", "C:\\maps.old\\anim.gif"},
        {"/srv/maps.old/anim", "/srv/maps.old/anim.gif"},
        {"out/", "out/.gif"},
        {"out\\", "out\\.gif"},
        {".hidden", ".hidden"},
        {"/tmp/.anim", "/tmp/.anim"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompleteExportName(c.typed), c.written) << c.typed;
    }
}

}  // namespace
}  // namespace glint
