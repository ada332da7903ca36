// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RunCli.h"

#include <filesystem>
#include <memory>
#include <string>

#include "cli/CliOptions.h"
#include "cli/CliSettings.h"
#include "cli/InterruptStop.h"
#include "cli/TerminalProgress.h"
#include "export/CreateAnimation.h"
#include "export/ExportName.h"
#include "export/ExportToFile.h"
#include "export/ExportWarnings.h"
#include "export/OutputSparesInputs.h"
#include "io/Utf8Path.h"
#include "keystore/UserSettings.h"
#include "settings/SettingsStore.h"

namespace glint {
namespace {

constexpr const char* NoExportFileMessage = "No export file name entered.";
constexpr const char* SaveRefusedMessage =
    "--save did not store the settings: the stored settings could not be read, and saving "
    "would have replaced them with the built-in ones. Run it again when the settings file can be "
    "read.";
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

// Map and store messages do not stop the command; they are printed as warnings.
class WarningPrinter : public MessageSink {
public:
    explicit WarningPrinter(const CliStreams& output) : streams(output) {}
    void ShowMessage(const std::string& text, MessageKind) override {
        std::fprintf(streams.err, "%s: warning: %s\n", ProgramName, OneLine(text).c_str());
    }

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

// Reads the stored settings into `settings` unless --defaults. The store is opened when it is
// read or --save writes it, else null. `loaded` tells whether the stored values were read.
std::unique_ptr<SettingsKeyStore> LoadStartingSettings(const CliOptions& options,
                                                       ExportSettings& settings,
                                                       WarningPrinter& warnings,
                                                       LoadOutcome& loaded) {
    std::unique_ptr<SettingsKeyStore> store;
    if (!options.defaults || options.save) {
        store = OpenUserSettingsStore();
    }
    loaded = LoadOutcome::Read;
    if (!options.defaults) {
        loaded = LoadSettings(settings, *store, warnings);
    }
    return store;
}

// Puts the options over `settings` and checks the result; fails when it cannot be exported as
// asked.
Status PrepareSettings(const CliOptions& options, const CliStreams& streams,
                       ExportSettings& settings, ExportOptions& exportOptions) {
    if (Status applied = ApplyCliOptions(options, settings, exportOptions); !applied.Ok()) {
        return applied;
    }
    if (Status valid = ValidateCliSettings(settings); !valid.Ok()) {
        return valid;
    }
    const bool toStandardOutput = options.output == StandardOutputName;
    if (!toStandardOutput && settings.exportFile.empty()) {
        return Failure(NoExportFileMessage);
    }
    if (toStandardOutput && streams.outIsTerminal) {
        return Failure(TerminalOutputMessage);
    }
    if (!toStandardOutput) {
        return CheckOutputSparesInputs(settings);
    }
    return {};
}

// The size of a file just written, 0 when it cannot be told.
uint64_t SizeOfFile(const std::string& path) {
    std::error_code failure;
    const auto size = std::filesystem::file_size(PathFromUtf8(path), failure);
    return failure ? 0 : static_cast<uint64_t>(size);
}

// Writes the animation to standard output or, through a temporary file, to the export file;
// the progress line is drawn on a terminal unless --quiet, and ends with what was written. An
// interrupt stops the export: the outcome is then Cancelled.
ExportResult ExportAsAsked(const CliOptions& options, const ExportSettings& settings,
                           ExportOptions exportOptions, const CliStreams& streams,
                           MessageSink& warnings, StopRequest& stop, InterruptStop& interrupts) {
    exportOptions.stop = &stop;
    std::unique_ptr<TerminalProgress> terminal;
    SilentProgress silent;
    ExportProgress* progress = &silent;
    if (streams.errIsTerminal && !options.quiet) {
        terminal = std::make_unique<TerminalProgress>(streams.err);
        progress = terminal.get();
    }

    FrameCanvas canvas;
    ExportResult result;
    std::string writtenName;
    uint64_t writtenBytes = 0;
    if (options.output == StandardOutputName) {
        StreamSink sink(streams.out);
        const Status created =
            CreateAnimation(settings, canvas, sink, *progress, warnings, exportOptions);
        if (interrupts.Signal() != 0) {
            result = {ExportOutcome::Cancelled, {}};
        } else if (!created.Ok()) {
            result = {ExportOutcome::NotWritten, created.Message()};
        } else if (const Status flushed = sink.Flush(); !flushed.Ok()) {
            result = {ExportOutcome::NotWritten, flushed.Message()};
        }
        writtenName = "standard output";
        writtenBytes = sink.Written();
    } else {
        writtenName = CompleteExportName(settings.exportFile);
        const auto file = AtomicFile::Create(writtenName);
        if (file.Ok()) {
            interrupts.WatchPartialFile((*file)->TemporaryPath());
            result = ExportToFile(settings, **file, canvas, *progress, warnings, exportOptions);
            if (result.outcome != ExportOutcome::Written) {
                interrupts.ForgetPartialFile();
            }
            writtenBytes = SizeOfFile(writtenName);
        } else {
            result = {ExportOutcome::NotCreated, file.Message()};
        }
    }
    if (terminal && result.outcome == ExportOutcome::Written) {
        terminal->FinishWritten(writtenName, writtenBytes);
    } else if (terminal) {
        terminal->Finish();
    }
    return result;
}

}  // namespace

int RunCli(int argc, const char* const* argv, const CliStreams& streams) {
    // Caught before anything is read or opened; an interrupt before the export ends the run
    // with its status at the next step, having changed nothing.
    StopRequest stop;
    InterruptStop interrupts(stop);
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
    LoadOutcome loaded = LoadOutcome::Read;
    const std::unique_ptr<SettingsKeyStore> store =
        LoadStartingSettings(options, settings, warnings, loaded);
    if (interrupts.Signal() != 0) {
        return SignalExitStatus(interrupts.Signal());
    }
    ExportOptions exportOptions;
    if (const Status refused = PrepareSettings(options, streams, settings, exportOptions);
        !refused.Ok()) {
        PrintError(streams, refused.Message());
        return ExitUsage;
    }

    if (interrupts.Signal() != 0) {
        return SignalExitStatus(interrupts.Signal());
    }
    bool saveFailed = false;
    if (options.save && loaded == LoadOutcome::NotRead) {
        // The defaults stood in for stored values that could not be read; saving them would
        // write them over the user's.
        warnings.ShowMessage(SaveRefusedMessage, MessageKind::Warning);
        saveFailed = true;
    } else if (options.save) {
        if (const Status saved = SaveSettings(settings, *store); !saved.Ok()) {
            warnings.ShowMessage(saved.Message(), MessageKind::Warning);
            saveFailed = true;
        }
    }
    // A name that can never become the file fails before any warning about its contents.
    if (options.output != StandardOutputName) {
        if (const Status refused = CheckExportName(settings.exportFile); !refused.Ok()) {
            PrintError(streams, ExportFailure({ExportOutcome::NotCreated, refused.Message()}));
            return ExitExportFailed;
        }
    }
    // A wasted export is still what was asked for: say so and go on.
    // A map that cannot be used is refused by the export itself, with its exit status.
    bool mapRefused = false;
    for (const ExportWarning& warning : CheckExportSettings(settings)) {
        if (warning.kind == ExportWarningKind::MapUnusable) {
            mapRefused = true;
        } else {
            warnings.ShowMessage(warning.text, MessageKind::Warning);
        }
    }
    if (interrupts.Signal() != 0) {
        return SignalExitStatus(interrupts.Signal());
    }
    const ExportResult result =
        ExportAsAsked(options, settings, exportOptions, streams, warnings, stop, interrupts);
    if (result.outcome == ExportOutcome::Cancelled) {
        return SignalExitStatus(interrupts.Signal());
    }
    if (result.outcome == ExportOutcome::Written && interrupts.Signal() != 0) {
        PrintError(streams, "the interrupt came after the export file was written; it is complete");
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
