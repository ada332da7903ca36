// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ExportName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/support/FailureText.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

// Runs two functions over tables of cases: CompleteExportName, compared by the name it returns,
// and CheckExportName, compared by its whole failure text. The first table needs nothing on disk
// and shows that a dot counts only after the last slash or backslash, so "maps.old" does not keep
// "anim" from getting ".gif". The second builds real folders in a temporary directory first,
// because its refusals depend on what stands there.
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

// A path as the system writes it.
std::string Shown(std::string path) {
    // Where the separator is a slash the text comes back unchanged; on Windows "missing/deeper"
    // must become "missing\deeper" to match the message.
    if (std::filesystem::path::preferred_separator == '\\') {
        std::replace(path.begin(), path.end(), '/', '\\');
    }
    return path;
}

std::string Quoted(const std::string& text) {
    return '"' + text + '"';
}

// The system's own reason ("No such file or directory") names no folder.
TEST(ExportName, RefusesANameThatEndsInASeparatorIsAFolderOrLiesInAMissingFolder) {
    test::TempDir dir;
    // Two folders end in .gif because the check completes a name before it looks: typed "adir" is
    // refused as "adir.gif".
    std::filesystem::create_directory(test::Utf8Path(dir.File("adir.gif")));
    std::filesystem::create_directory(test::Utf8Path(dir.File("plain")));
    std::filesystem::create_directory(
        test::Utf8Path(dir.File("d\xC3\xA9j\xC3\xA0.gif")));  // "déjà.gif"
    // For a folder that does not exist, the reason names the direct parent: "missing/deeper",
    // although "missing" is absent too.
    const struct {
        std::string typed;
        std::string reason;  // empty: accepted
    } cases[] = {
        {dir.Path() + "/",
         Quoted(dir.Path() + "/") + " ends in a folder separator: it names a folder, not a file."},
        {"out\\", "\"out\\\" ends in a folder separator: it names a folder, not a file."},
        {dir.File("adir"), Quoted(dir.File("adir.gif")) + " is a folder."},
        {dir.File("adir.gif"), Quoted(dir.File("adir.gif")) + " is a folder."},
        {dir.File("d\xC3\xA9j\xC3\xA0"),
         Quoted(dir.File("d\xC3\xA9j\xC3\xA0.gif")) + " is a folder."},
        {dir.File("plain"), ""},  // plain.gif is free
        {dir.File("anim"), ""},
        {"anim", ""},  // the current folder
        {dir.File("missing/anim"),
         "The folder " + Quoted(Shown(dir.File("missing"))) + " does not exist."},
        {dir.File("missing/deeper/anim.gif"),
         "The folder " + Quoted(Shown(dir.File("missing/deeper"))) + " does not exist."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(test::FailureText(CheckExportName(c.typed)), c.reason) << c.typed;
    }
}

}  // namespace
}  // namespace glint
