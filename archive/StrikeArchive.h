// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/COleDateTime.h"
#include "engine/FrameCanvas.h"

namespace glint {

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

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace glint
