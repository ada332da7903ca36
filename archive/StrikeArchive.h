// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datetime/COleDateTime.h"
#include "engine/FrameCanvas.h"

namespace glint {

// One strike of a window with what the extras need beyond its pixel: its time in 2-second units
// on the clock of StrikeClockUnit and its offsets from the map centre.
struct TimedStrike {
    int64_t time = 0;
    CanvasPoint pixel{};
    int16_t offsetX = 0;
    int16_t offsetY = 0;
};

// The daily strike files of one data directory, loaded into memory once per export and
// revalidated per frame by size and modification time. Gives exactly the marks of a plain
// scan of the files.
class StrikeArchive {
public:
    explicit StrikeArchive(std::string dataDirectory);
    ~StrikeArchive();
    StrikeArchive(const StrikeArchive&) = delete;
    StrikeArchive& operator=(const StrikeArchive&) = delete;

    // The pixels of the strikes in the window that ends at `frameTime`, in any order, repeats
    // allowed. Refills `pixels` (kept to reuse its storage).
    void CollectStrikePixels(const COleDateTime& frameTime, int persistenceMinutes, int zoom,
                             std::vector<CanvasPoint>& pixels);

    // Moves to the window that ends at `frameTime` from the window of the last call: refills
    // `entering` and `leaving` with the pixels of the strikes that enter and leave it, repeats
    // allowed. False, with `entering` holding the whole window and `leaving` empty, when the
    // change is not known: on the first call, after a call with another persistence or zoom,
    // or when a daily file in either window was read again.
    [[nodiscard]] bool MoveWindow(const COleDateTime& frameTime, int persistenceMinutes, int zoom,
                                  std::vector<CanvasPoint>& entering,
                                  std::vector<CanvasPoint>& leaving);

    // The same windows with each strike's time and offsets.
    void CollectTimedStrikes(const COleDateTime& frameTime, int persistenceMinutes, int zoom,
                             std::vector<TimedStrike>& strikes);
    [[nodiscard]] bool MoveWindow(const COleDateTime& frameTime, int persistenceMinutes, int zoom,
                                  std::vector<TimedStrike>& entering,
                                  std::vector<TimedStrike>& leaving);
    // Makes the next MoveWindow give the whole window, as on its first call.
    void ForgetWindow();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace glint
