// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>

namespace glint::test {

// Runs `work` in a child process that an alarm ends if it blocks; true when it finished in
// far more time than it needs and `work` returned true. POSIX only.
bool FinishesInTime(const std::function<bool()>& work);

}  // namespace glint::test
