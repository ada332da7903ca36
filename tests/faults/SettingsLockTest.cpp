// SPDX-License-Identifier: GPL-3.0-or-later
// Another program keeps the settings lock (it hangs, or is stopped): the store waits a few
// seconds, then gives up and says so instead of waiting for ever.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include "keystore/JsonFileKeyStore.h"
#include "tests/faults/ChildProcess.h"
#include "tests/support/GifDecoder.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

TEST(SettingsLock, AStoreGivesUpOnALockAnotherProgramKeepsAndNamesTheLockFile) {
    test::TempDir config;
    const std::string path = config.File("Glintreel_tpdata.json");
    const std::string stored = "{\n    \"RT\": 15\n}\n";
    test::WriteFileBytes(path, stored);
    const std::string expected = "Another Glintreel program holds the settings lock file " + path +
                                 ".lock: waited 5 seconds for it, then gave up.";
    // The other program: a descriptor of its own on the lock file.
    const int other = open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(other, 0);

    ASSERT_EQ(flock(other, LOCK_EX), 0);
    EXPECT_TRUE(test::FinishesInTime([&] {
        JsonFileKeyStore store(path);
        const Expected<OpenedKey> opened = store.OpenKey();
        return !opened.Ok() && opened.Message() == expected;
    }));
    ASSERT_EQ(flock(other, LOCK_UN), 0);

    // Opened while the lock was free; the other program takes it before the values are kept.
    EXPECT_TRUE(test::FinishesInTime([&] {
        JsonFileKeyStore store(path);
        if (!store.OpenKey().Ok() || !store.SetNumberValue("RT", 30).Ok() ||
            flock(other, LOCK_EX) != 0) {
            return false;
        }
        const Status closed = store.CloseKey();
        return !closed.Ok() && closed.Message() == expected;
    }));
    EXPECT_EQ(test::ReadFileText(path), stored);
    close(other);
}

}  // namespace
}  // namespace glint
