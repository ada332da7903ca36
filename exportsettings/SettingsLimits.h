// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "exportsettings/ExportSettings.h"

namespace glint {

// A text field takes at most `maxBytes` bytes of its UTF-8 form, as it is stored and written.
struct TextLimit {
    size_t maxBytes;
};

// An integer field takes `minimum` to `maximum`, both included.
struct IntegerLimit {
    int32_t minimum;
    int32_t maximum;
};

inline constexpr size_t MaxCommentBytes = 255;  // one GIF comment sub-block
inline constexpr size_t MaxPathBytes = 256;     // the store's path buffer
inline constexpr int32_t MaxCount = 65535;      // the GIF's 16-bit words
inline constexpr int32_t MaxRingCount = 99;
inline constexpr int32_t MaxAgeClasses = 6;
inline constexpr int32_t AgeClassesWhenOn = 4;  // what switching age colours on offers first

// The limits both front ends enforce before every export, one per field of ExportSettings
// that a user types and named after it. A loaded record may hold any value.
struct SettingsLimits {
    TextLimit commentText{MaxCommentBytes};
    TextLimit dataDirectory{MaxPathBytes};
    TextLimit exportFile{MaxPathBytes};
    std::array<TextLimit, RangeCount> mapFile{{{MaxPathBytes}, {MaxPathBytes}, {MaxPathBytes}}};
    IntegerLimit iterations{-1, MaxCount};  // -1: no loop extension
    IntegerLimit persistenceMinutes{0, MaxCount};
    IntegerLimit rateMinutesPerSecond{1, MaxCount};
    IntegerLimit frameDelay{1, MaxCount};
    IntegerLimit lastFrameDelay{1, MaxCount};
    std::array<IntegerLimit, RangeCount> ringCount{
        {{0, MaxRingCount}, {0, MaxRingCount}, {0, MaxRingCount}}};
    IntegerLimit ageClasses{2, MaxAgeClasses};  // when on; 0 is off
};

inline constexpr SettingsLimits Limits{};

}  // namespace glint
