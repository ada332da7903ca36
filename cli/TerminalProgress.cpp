// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TerminalProgress.h"

#include <chrono>
#include <cstdio>

namespace glint {
namespace {

// Draws export progress as one terminal line rewritten in place, then closes it with a summary.
// Each redraw measures elapsed time from the clock reading taken at construction and is skipped
// when it follows the last one too closely. The width last drawn is kept both to blank out
// leftovers and to tell whether a line is still open. The plan has to arrive before the summary,
// which takes its frame count and length from it.
constexpr double RedrawInterval = 0.1;  // seconds
constexpr int SecondsPerMinute = 60;
constexpr int SecondsPerHour = 3600;

// "m:ss", or "h:mm:ss" from an hour on.
std::string FormatDuration(double seconds) {
    // Rounds before splitting into fields, so 59.6 seconds gives "1:00" and not "0:60".
    const long total = seconds > 0 ? static_cast<long>(seconds + 0.5) : 0;
    char text[32];
    if (total >= SecondsPerHour) {
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / SecondsPerHour,
                      total % SecondsPerHour / SecondsPerMinute, total % SecondsPerMinute);
    } else {
        std::snprintf(text, sizeof text, "%ld:%02ld", total / SecondsPerMinute,
                      total % SecondsPerMinute);
    }
    return text;
}

}  // namespace

std::string FormatProgressLine(int frame, int frameCount, double elapsedSeconds) {
    // 100LL keeps the product from overflowing int. The division rounds down, so 143 of 144 shows
    // 99%; a count of zero shows 100%.
    const int percent = frameCount > 0 ? static_cast<int>(100LL * frame / frameCount) : 100;
    std::string line = "frame " + std::to_string(frame) + " of " + std::to_string(frameCount) +
                       " (" + std::to_string(percent) + "%), elapsed " +
                       FormatDuration(elapsedSeconds);
    if (frame > 0 && frame <= frameCount) {
        // Frame 12 of 144 after 3 seconds leaves 3 * 132 / 12 = 33 seconds. The condition above
        // rules out a zero divisor and a negative result.
        const double remaining = elapsedSeconds * (frameCount - frame) / frame;
        line += ", remaining " + FormatDuration(remaining);
    }
    return line;
}

std::string FormatWrittenLine(const std::string& name, int frameCount, uint64_t bytes,
                              double lengthSeconds) {
    constexpr double KiB = 1024.0;
    constexpr double MiB = KiB * KiB;
    char size[32];
    if (bytes >= MiB) {
        std::snprintf(size, sizeof size, "%.2f MiB", static_cast<double>(bytes) / MiB);
    } else if (bytes >= KiB) {
        std::snprintf(size, sizeof size, "%.1f KiB", static_cast<double>(bytes) / KiB);
    } else {
        std::snprintf(size, sizeof size, "%llu bytes", static_cast<unsigned long long>(bytes));
    }
    char length[32];
    std::snprintf(length, sizeof length, "%.1f s", lengthSeconds);
    return "Wrote " + name + ": " + std::to_string(frameCount) +
           (frameCount == 1 ? " frame, " : " frames, ") + size + ", " + length;
}

// Members are initialised in declaration order, so start calls the clock member, already filled;
// readClock has been moved from by then.
TerminalProgress::TerminalProgress(std::FILE* stream, Clock readClock)
    : terminal(stream), clock(std::move(readClock)), start(clock()) {}

double TerminalProgress::SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void TerminalProgress::FrameWritten(int32_t frame, int32_t frameCount) {
    const double now = clock();
    // A negative lastDrawn means nothing was drawn yet, so the first frame shows at once.
    if (frame < frameCount && lastDrawn >= 0 && now - lastDrawn < RedrawInterval) {
        return;
    }
    lastDrawn = now;
    const std::string line = FormatProgressLine(frame, frameCount, now - start);
    // Blanks over the tail of a longer previous line.
    const size_t padding = drawnWidth > line.size() ? drawnWidth - line.size() : 0;
    // An empty string printed at width padding yields that many blanks: 3 when the line shrinks
    // from 50 to 47 characters.
    std::fprintf(terminal, "\r%s%*s", line.c_str(), static_cast<int>(padding), "");
    std::fflush(terminal);
    drawnWidth = line.size();
}

void TerminalProgress::PlanAnimation(int32_t frameCount, double lengthSeconds) {
    plannedFrames = frameCount;
    plannedSeconds = lengthSeconds;
}

void TerminalProgress::FinishWritten(const std::string& name, uint64_t bytes) {
    // Ends the progress line first, so that the summary starts on a line of its own.
    Finish();
    std::fprintf(terminal, "%s\n",
                 FormatWrittenLine(name, plannedFrames, bytes, plannedSeconds).c_str());
    std::fflush(terminal);
}

void TerminalProgress::Finish() {
    if (drawnWidth > 0) {
        std::fputc('\n', terminal);
        std::fflush(terminal);
        // Marks the line as ended, so another call prints no second newline.
        drawnWidth = 0;
    }
}

}  // namespace glint
