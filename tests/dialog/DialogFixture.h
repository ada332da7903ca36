// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/ExportRunner.h"
#include "dialog/MainDialog.h"
#include "tests/dialog/ScriptedLocale.h"
#include "tests/dialog/ScriptedWindow.h"
#include "tests/support/MemoryKeyStore.h"
#include "tests/support/TempDir.h"

namespace glint::test {

// Runs "exports" that write six bytes, and notes what the window looked like meanwhile.
class ScriptedRunner : public ExportRunner {
public:
    explicit ScriptedRunner(ScriptedWindow& watched) : window(watched) {}

    bool ShowProgress() override {
        calls.push_back("show progress");
        return progressCreated;
    }
    ExportResult RunExport(const ExportSettings& settings, AtomicFile& file) override;
    void CloseProgress() override { calls.push_back("close progress"); }

    bool progressCreated = true;
    ExportOutcome outcome = ExportOutcome::Written;  // NotWritten: the write fails
    std::vector<std::string> calls;
    std::vector<std::string> eventsDuringExport;  // the window's events when the export ran
    ExportSettings exported;

private:
    ScriptedWindow& window;
};

// The main dialog on a scripted window, a key in memory and a folder of its own, started: the
// controls show the defaults. A daily file of 1 May 2024 lies in the folder `archive`.
class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // A period of three frames on 1 May 2024 over the daily file, and the export name `name`
    // in the fixture's folder.
    void EnterExport(const std::string& name);

    ScriptedWindow window;
    ScriptedLocale locale;
    MemoryKeyStore store;
    MainDialog dialog{window, locale, store};
    ScriptedRunner runner{window};
    TempDir folder;
    TempDir archive;
};

}  // namespace glint::test
