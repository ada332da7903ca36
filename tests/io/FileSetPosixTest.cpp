// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/FileSet.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <iterator>

#include "tests/support/FailureText.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

namespace fs = std::filesystem;

// Checks that WriteFileSet replaces a set of files as a whole or not at all. Most tests plant
// earlier files in a temporary folder, write a set over them, then compare both the contents and
// the full folder listing, so a leftover working file fails a test just as a wrong byte does.
// Failures are produced with a file size limit in a child process and with a folder standing where
// a file should go. The last test plants the files a killed run leaves behind and lets a new run
// clean up.
std::vector<uint8_t> FileSetBytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// The order of a directory iterator is unspecified, so the names are sorted before they are
// compared. Names starting with a dot are listed too, which is how hidden leftovers show up.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileSet, ReplacesEveryFileAndLeavesNothingElse) {
    test::TempDir dir;
    test::WriteFileBytes(dir.File("a.bmp"), "earlier a");
    // The folder "sub" does not exist yet, so the write has to create it for the second file.
    ASSERT_EQ(test::FailureText(WriteFileSet({{dir.File("a.bmp"), FileSetBytes("new a")},
                                              {dir.File("sub/b.bmp"), FileSetBytes("new b")}})),
              "");
    EXPECT_EQ(test::ReadFileText(dir.File("a.bmp")), "new a");
    EXPECT_EQ(test::ReadFileText(dir.File("sub/b.bmp")), "new b");
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"a.bmp", "sub"}));
    EXPECT_EQ(Entries(dir.File("sub")), std::vector<std::string>{"b.bmp"});
}

// Far below the second file: the first fits, the second fails with EFBIG as on a full disk.
constexpr rlim_t FileSizeLimit = 1024;
// The child can only hand its verdict to the parent as an exit status.
constexpr int Refused = 0;
constexpr int NotRefused = 1;

TEST(FileSet, KeepsEveryEarlierFileWhenOneCannotBeWritten) {
    test::TempDir dir;
    const std::string small = dir.File("small.bmp");
    const std::string large = dir.File("large.bmp");
    const std::string missing = dir.File("missing.bmp");
    test::WriteFileBytes(small, "earlier small");
    test::WriteFileBytes(large, "earlier large");
    // The size limit holds for the whole process and its hard part cannot in general be raised
    // again, so it is set in a child and the test process keeps its own limits.
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{FileSizeLimit, FileSizeLimit};
        // By default SIGXFSZ ends the process when a write passes the limit; once it is ignored,
        // the write fails with EFBIG and the error can be reported.
        std::signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            _exit(NotRefused);
        }
        // The 9 bytes of "new small" fit below 1024 and the 4096 bytes of the last file do not, so
        // the failure comes after other files of the set were accepted.
        const std::string error =
            test::FailureText(WriteFileSet({{small, FileSetBytes("new small")},
                                            {missing, FileSetBytes("new missing")},
                                            {large, std::vector<uint8_t>(4096, 'x')}}));
        // _exit runs no destructors, so the child's copy of the TempDir does not remove the folder
        // the parent is about to inspect.
        _exit(error.find("Cannot write the file " + large) == 0 ? Refused : NotRefused);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), Refused);
    EXPECT_EQ(test::ReadFileText(small), "earlier small");
    EXPECT_EQ(test::ReadFileText(large), "earlier large");
    // The file "missing.bmp" had no earlier version, so after the failure it must not exist at
    // all.
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"large.bmp", "small.bmp"}));
}

TEST(FileSet, WritesThroughALinkAndKeepsTheEarlierPermissions) {
    test::TempDir dir;
    fs::create_directory(dir.File("srv"));
    const std::string real = dir.File("srv/real.bmp");
    test::WriteFileBytes(real, "earlier");
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    fs::create_symlink(real, dir.File("link.bmp"));
    ASSERT_EQ(test::FailureText(WriteFileSet({{dir.File("link.bmp"), FileSetBytes("new")}})), "");
    EXPECT_TRUE(fs::is_symlink(dir.File("link.bmp")));
    EXPECT_EQ(test::ReadFileText(real), "new");
    struct stat info {};
    ASSERT_EQ(stat(real.c_str(), &info), 0);
    // The mask leaves the permission bits only; st_mode also holds the file type.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(Entries(dir.File("srv")), std::vector<std::string>{"real.bmp"});
}

TEST(FileSet, RefusesATargetThatIsAFolderAndWritesNoneOfTheSet) {
    test::TempDir dir;
    test::WriteFileBytes(dir.File("a.bmp"), "earlier a");
    fs::create_directory(dir.File("b.bmp"));
    const std::string error = test::FailureText(WriteFileSet(
        {{dir.File("a.bmp"), FileSetBytes("new a")}, {dir.File("b.bmp"), FileSetBytes("new b")}}));
    EXPECT_EQ(error.find("Cannot write the file " + dir.File("b.bmp")), 0u) << error;
    EXPECT_EQ(test::ReadFileText(dir.File("a.bmp")), "earlier a");
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"a.bmp", "b.bmp"}));
}

// A run killed among the renames that put a set in place (three files: three moved aside, then
// three put in place) leaves earlier files aside. The next run puts a whole set back first,
// the earlier one when the new one was not all in place, and leaves no earlier file; here that
// run itself fails at its fourth file, so what it found is what stays.
TEST(FileSet, TheNextRunPutsAWholeSetBackAfterARunKilledAmongItsRenames) {
    const struct {
        const char* what;
        int placed;  // new files put in place before the kill
        const char* expected;
    } cases[] = {
        {"killed at the 5th rename", 1, "earlier"},
        {"killed at the 6th rename", 2, "earlier"},
        {"killed before removing the earlier files", 3, "new"},
    };
    const char* const names[] = {"a.bmp", "b.bmp", "c.bmp"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        for (int i = 0; i < 3; ++i) {
            const std::string name = names[i];
            // For i = 0 the planted name is ".a.bmp.Ab3dE0.glintreel-earlier", in the same folder
            // as its target.
            const std::string earlier = ".Ab3dE" + std::to_string(i) + ".glintreel-earlier";
            test::WriteFileBytes(dir.File("." + name + earlier), "earlier " + name);
            // With placed = 1 only a.bmp has its new content and b.bmp and c.bmp exist only as
            // files set aside, so the earlier set must come back. With 3 the new set is complete
            // and stays.
            if (i < c.placed) {
                test::WriteFileBytes(dir.File(name), "new " + name);
            }
        }
        // A folder in the place of the fourth file makes this run fail, so "third run" must not
        // appear in any file.
        fs::create_directory(dir.File("d.bmp"));
        std::vector<FileContent> set;
        for (const char* name : names) {
            set.push_back({dir.File(name), FileSetBytes("third run")});
        }
        set.push_back({dir.File("d.bmp"), FileSetBytes("refused")});
        EXPECT_NE(test::FailureText(WriteFileSet(set)), "");
        for (const char* name : names) {
            EXPECT_EQ(test::ReadFileText(dir.File(name)), std::string(c.expected) + " " + name);
        }
        EXPECT_EQ(Entries(dir.Path()),
                  (std::vector<std::string>{"a.bmp", "b.bmp", "c.bmp", "d.bmp"}));
    }
}

}  // namespace
}  // namespace glint
