// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "exportsettings/ExportSettings.h"
#include "reporting/MessageSink.h"

namespace glint::bench {

// The export benchmarks' day: 24 hours at one archive minute per frame (1441 frames) over a
// generated 2-day archive of `strikesPerDay` strikes a day (from the strike generator's `seed`),
// the generated 100 mi map, 4 labelled rings, crosshairs, persistence 30. The archive and maps
// live in a temporary folder until exit.
class ExportDay {
public:
    explicit ExportDay(int strikesPerDay = 100000, uint64_t seed = 1);
    ~ExportDay();
    ExportDay(const ExportDay&) = delete;
    ExportDay& operator=(const ExportDay&) = delete;

    // The whole GIF, on `workers` threads (0 = one per core), at the day's persistence or at
    // `persistenceMinutes`, with the extras of `extras` switched on.
    std::vector<uint8_t> Export(int workers, bool compact = false, int persistenceMinutes = -1,
                                const ExportSettings* extras = nullptr) const;

    ExportSettings settings;

private:
    std::string folder;
};

// Prints the messages of a benchmark's export to standard error, where they stand out.
class PrintedMessages : public MessageSink {
public:
    void ShowMessage(const std::string& text, MessageKind kind) override;
};

// Made on first use, shared by every benchmark of the program.
const ExportDay& SharedExportDay();
// The same day over 1,000,000 strikes a day.
const ExportDay& SharedBusyExportDay();

}  // namespace glint::bench
