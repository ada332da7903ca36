// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/PreviewTexts.h"

#include <algorithm>
#include <cstdio>

#include "dialog/DateTimeText.h"

namespace glint {
namespace {

// A note stands on one line of its own.
std::string OneLine(std::string text) {
    // PreviewNotes separates its notes with line breaks, so one inside a note would look like the
    // start of another.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

std::string PreviewFrameLine(int32_t frameNumber, int32_t frameCount, const COleDateTime& time,
                             const UserLocale& locale) {
    // Tested first, so that `time` is never formatted when there is no frame it could belong to.
    if (frameNumber < 1 || frameCount < 1) {
        return "No frame";
    }
    return "Frame " + std::to_string(frameNumber) + " of " + std::to_string(frameCount) + ": " +
           FormatDateTimeText(time, locale);
}

std::string PreviewSummaryLine(const FrameSchedule& schedule, std::optional<uint64_t> fileBytes,
                               const UserLocale& locale) {
    // With no frames the line stays empty, even when a file size is given.
    if (schedule.frameCount < 1) {
        return {};
    }
    char seconds[32];
    // Two decimals, where std::to_string would give six: 121.5 reads "121.50", not "121.500000".
    std::snprintf(seconds, sizeof seconds, "%.2f", schedule.lengthSeconds);
    return std::to_string(schedule.frameCount) + " frames, " + seconds + " seconds, " +
           (fileBytes ? locale.FormatByteSize(*fileBytes) : std::string("size being counted..."));
}

std::string PreviewNotes(const std::vector<std::string>& mapMessages,
                         const std::vector<ExportWarning>& warnings) {
    std::string notes;
    const auto add = [&notes](const std::string& text) {
        // The break goes before every note but the first, so the text has no trailing line break
        // and is empty when there are no notes.
        if (!notes.empty()) {
            notes += '\n';
        }
        notes += OneLine(text);
    };
    for (const std::string& message : mapMessages) {
        add(message);
    }
    // Map messages come first, then the warnings in the order given.
    for (const ExportWarning& warning : warnings) {
        // The map's own refusal is among the messages already.
        if (warning.kind != ExportWarningKind::MapUnusable) {
            add(warning.text);
        }
    }
    return notes;
}

}  // namespace glint
