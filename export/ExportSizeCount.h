// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "exportsettings/ExportSettings.h"

namespace glint {

// The exact size of the file an export of `settings` writes, counted on a thread of its own by
// running that very export into a sink that keeps no byte: a preview's size is then never an
// estimate that may be many times off. Destroying the count stops it.
class ExportSizeCount {
public:
    // `counted` is called once, on the counting thread, with the size in bytes, unless the
    // count was stopped first.
    ExportSizeCount(const ExportSettings& settings, std::function<void(uint64_t bytes)> counted);
    ~ExportSizeCount();
    ExportSizeCount(const ExportSizeCount&) = delete;
    ExportSizeCount& operator=(const ExportSizeCount&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace glint
