// SPDX-License-Identifier: GPL-3.0-or-later
#include "datetime/LocalTime.h"

namespace glint {

// Fills a zeroed tm with local time through the runtime's localtime_s.
std::tm ToLocalTime(std::time_t time) {
    std::tm local{};
    localtime_s(&local, &time);
    return local;
}

}  // namespace glint
