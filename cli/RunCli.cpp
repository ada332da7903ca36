// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RunCli.h"

#include <memory>
#include <string>

#include "cli/CliOptions.h"
#include "cli/CliSettings.h"
#include "cli/SignalCleanup.h"
#include "cli/TerminalProgress.h"
#include "export/CreateAnimation.h"
#include "export/ExportFile.h"
#include "export/ExportName.h"
#include "export/ExportWarnings.h"
#include "keystore/UserSettings.h"
#include "settings/SettingsStore.h"

namespace glint {
namespace {

constexpr const char* NoExportFileMessage = "No export file name entered.";
constexpr const char* TerminalOutputMessage =
    "the GIF is not written to a terminal: redirect standard output or name a file with -o";

// One line per message; the dialog's multi-line texts are joined with a blank.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n') {
            c = ' ';
        }
    }
    return text;
}

void PrintError(const CliStreams& streams, const std::string& text) {
    std::fprintf(streams.err, "%s: %s\n", ProgramName, OneLine(text).c_str());
}

// Map and store messages do not stop the command; they are printed as warnings and counted.
class WarningPrinter : public MessageSink {
public:
    explicit WarningPrinter(const CliStreams& output) : streams(output) {}
    void ShowMessage(const std::string& text, MessageKind) override {
        std::fprintf(streams.err, "%s: warning: %s\n", ProgramName, OneLine(text).c_str());
        ++count;
    }
    int count = 0;

private:
    const CliStreams& streams;
};

std::string ExportFailure(const ExportResult& result) {
    std::string text = result.outcome == ExportOutcome::NotCreated
                           ? "Export file could not be created."
                           : "Export file could not be written.";
    if (!result.detail.empty()) {
        text.back() = ':';
        text += " " + result.detail;
    }
    return text;
}

}  // namespace

int RunCli(int argc, const char* const* argv, const CliStreams& streams) {
    const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
    if (parsed.outcome == ParseOutcome::Help || parsed.outcome == ParseOutcome::Version) {
        std::fputs(parsed.text.c_str(), streams.out);
        return ExitWritten;
    }
    if (parsed.outcome == ParseOutcome::Refused) {
        PrintError(streams, parsed.text + " (see --help)");
        return ExitUsage;
    }
    const CliOptions& options = parsed.options;
    WarningPrinter warnings(streams);

    ExportSettings settings;
    std::unique_ptr<SettingsKeyStore> store;
    if (!options.defaults || options.save) {
        store = OpenUserSettingsStore();
    }
    if (!options.defaults) {
        LoadSettings(settings, *store, warnings);
    }

    ExportOptions exportOptions;
    std::string refused = ApplyCliOptions(options, settings, exportOptions);
    if (refused.empty()) {
        refused = ValidateCliSettings(settings);
    }
    if (!refused.empty()) {
        PrintError(streams, refused);
        return ExitUsage;
    }
    const bool toStandardOutput = options.output == StandardOutputName;
    if (!toStandardOutput && settings.exportFile.empty()) {
        PrintError(streams, NoExportFileMessage);
        return ExitUsage;
    }
    if (toStandardOutput && streams.outIsTerminal) {
        PrintError(streams, TerminalOutputMessage);
        return ExitUsage;
    }

    bool saveFailed = false;
    if (options.save) {
        const int before = warnings.count;
        SaveSettings(settings, *store, warnings);
        saveFailed = warnings.count != before;
    }

    // A wasted export is still what was asked for: say so and go on.
    for (const ExportWarning& warning : CheckExportSettings(settings)) {
        warnings.ShowMessage(warning.text, MessageKind::Warning);
    }

    std::unique_ptr<TerminalProgress> terminal;
    SilentProgress silent;
    ExportProgress* progress = &silent;
    if (streams.errIsTerminal && !options.quiet) {
        terminal = std::make_unique<TerminalProgress>(streams.err);
        progress = terminal.get();
    }

    FrameCanvas canvas;
    ExportResult result;
    // The export's only messages are the map's refusals.
    const int warningsBeforeExport = warnings.count;
    if (toStandardOutput) {
        StreamSink sink(streams.out);
        CreateAnimation(settings, canvas, sink, *progress, warnings, exportOptions);
        if (!sink.Flush() || !sink.Error().empty()) {
            result = {ExportOutcome::NotWritten, sink.Error()};
        }
    } else {
        std::string error;
        const auto file = AtomicFile::Create(CompleteExportName(settings.exportFile), error);
        if (file) {
            const SignalCleanup cleanup(file->TemporaryPath());
            result = ExportToFile(settings, *file, canvas, *progress, warnings, exportOptions);
        } else {
            result = {ExportOutcome::NotCreated, error};
        }
    }
    const bool mapRefused = warnings.count != warningsBeforeExport;
    if (terminal) {
        terminal->Finish();
    }
    if (result.outcome != ExportOutcome::Written) {
        PrintError(streams, ExportFailure(result));
        return ExitExportFailed;
    }
    if (saveFailed) {
        PrintError(streams, "the settings were not stored");
        return ExitExportFailed;
    }
    return mapRefused ? ExitWithoutMap : ExitWritten;
}

}  // namespace glint
