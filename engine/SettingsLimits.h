// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/ExportSettings.h"

namespace glint {

inline constexpr int NoDialogId = -1;  // for an option of the command line alone

// A text field takes at most `maxBytes` bytes of its UTF-8 form, as it is stored and written.
struct TextLimit {
    const char* option;  // the command-line option that sets the field
    int dialogId;        // the main dialog's control that shows it
    size_t maxBytes;
};

// An integer field takes `minimum` to `maximum`, both included.
struct IntegerLimit {
    const char* option;
    int dialogId;
    int32_t minimum;
    int32_t maximum;
};

inline constexpr size_t MaxCommentBytes = 255;  // one GIF comment sub-block
inline constexpr size_t MaxPathBytes = 256;     // the store's path buffer
inline constexpr int32_t MaxCount = 65535;      // the GIF's 16-bit words
inline constexpr int32_t MaxRingCount = 99;

// The limits both front ends enforce before every export: one row per control of the main
// dialog, named after its field of ExportSettings. A loaded record may hold any value.
struct SettingsLimits {
    TextLimit commentText{"--comment", 1015, MaxCommentBytes};
    TextLimit dataDirectory{"--data-dir", 1013, MaxPathBytes};
    TextLimit exportFile{"--output", 1000, MaxPathBytes};
    std::array<TextLimit, RangeCount> mapFile{{
        {"--map", 1006, MaxPathBytes},
        {"--map", 1007, MaxPathBytes},
        {"--map", 1008, MaxPathBytes},
    }};
    IntegerLimit iterations{"--iterations", 1012, -1, MaxCount};  // -1: no loop extension
    IntegerLimit persistenceMinutes{"--persistence", 1009, 0, MaxCount};
    IntegerLimit rateMinutesPerSecond{"--rate", 1010, 1, MaxCount};
    IntegerLimit frameDelay{"--frame-delay", 1011, 1, MaxCount};
    IntegerLimit lastFrameDelay{"--last-frame-delay", 1014, 1, MaxCount};
    std::array<IntegerLimit, RangeCount> ringCount{{
        {"--rings", 1016, 0, MaxRingCount},
        {"--rings", 1017, 0, MaxRingCount},
        {"--rings", 1018, 0, MaxRingCount},
    }};
};

inline constexpr SettingsLimits Limits{};

}  // namespace glint
