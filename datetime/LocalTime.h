// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <ctime>

namespace glint {

// `time` broken down in the user's time zone, as the C runtime of the platform does it.
std::tm ToLocalTime(std::time_t time);

}  // namespace glint
