// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "mapmaker/SiteMaps.h"
#include "tests/support/GifDecoder.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

// Far below one map of 153,718 bytes: from then on no file can grow past it, as on a full disk.
constexpr rlim_t FileSizeLimit = 1024;
constexpr int WriteFailed = 0;
constexpr int ChildFailed = 100;

// Lets the disk fill once the first map is drawn.
class FillDiskAfterFirstMap : public MapProgress {
public:
    void MapStarted(int index, int, const std::string&) override {
        if (index == 1) {
            const rlimit limit{FileSizeLimit, FileSizeLimit};
            filled = setrlimit(RLIMIT_FSIZE, &limit) == 0;
        }
    }
    bool filled = false;
};

TEST(SiteMaps, AFolderKeepsItsEarlierMapsWhenTheDiskFillsAfterTheFirst) {
    test::TempDir dir;
    const std::string folder = dir.File("maps");
    std::filesystem::create_directory(folder);
    const std::vector<std::string> names = {"map-100mi.bmp", "map-200mi.bmp", "map-300mi.bmp"};
    for (const std::string& name : names) {
        test::WriteFileBytes(folder + "/" + name, "earlier " + name);
    }
    SiteMapRequest request;
    request.latitude = 43.30;
    request.longitude = 5.40;
    request.resolution = MapResolution::Low;

    const pid_t child = fork();
    if (child == 0) {
        // Writes beyond the limit fail with EFBIG instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        FillDiskAfterFirstMap progress;
        const auto written = WriteSiteMaps(request, folder, progress);
        _exit(progress.filled && !written.Ok() && !written.Message().empty() ? WriteFailed
                                                                             : ChildFailed);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), WriteFailed);

    // The earlier set, whole, and nothing else.
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        entries.push_back(entry.path().filename().string());
    }
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, names);
    for (const std::string& name : names) {
        const std::vector<uint8_t> bytes = test::ReadFileBytes(folder + "/" + name);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "earlier " + name);
    }
}

}  // namespace
}  // namespace glint
