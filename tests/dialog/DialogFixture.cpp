// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/dialog/DialogFixture.h"

#include "dialog/ControlIds.h"
#include "io/AtomicFile.h"
#include "tests/support/StrikeFiles.h"

namespace glint::test {

// Plays the export for the dialog tests and prepares their fixture. RunExport records the call,
// the window's events so far and the settings, then either reports the scripted outcome without
// touching the file or writes six bytes and commits them. SetUp puts the daily file in place
// before the dialog starts, and EnterExport types a period and folders into the controls.
ExportResult ScriptedRunner::RunExport(const ExportSettings& settings, AtomicFile& file) {
    calls.push_back("run export");
    eventsDuringExport = window.events;
    exported = settings;
    if (outcome != ExportOutcome::Written) {
        return {outcome, "No space left on device"};
    }
    const std::string bytes = "GIF89a";
    file.Write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    // A failed commit is reported as NotWritten with its own message, so real file errors reach
    // the dialog too.
    if (const Status committed = file.Commit(); !committed.Ok()) {
        return {ExportOutcome::NotWritten, committed.Message()};
    }
    return {};
}

void DialogFixture::SetUp() {
    WriteFileBytes(archive.File("050124.dat"), DailyFileBytes({{21700, 10, 10}}));
    dialog.Start();
}

void DialogFixture::EnterExport(const std::string& name) {
    // An empty name is typed as it is; joined to the folder it would no longer leave the field
    // empty.
    window.Type(ExportFileId, name.empty() ? name : folder.File(name));
    window.Type(StartTimeId, "01.05.2024 12:00:00");
    window.Type(EndTimeId, "01.05.2024 14:00:00");
    window.Type(DataDirectoryId, archive.Path());
}

}  // namespace glint::test
