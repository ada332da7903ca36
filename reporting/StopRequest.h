// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <atomic>

namespace glint {

// A request to end a long job early. Made from any thread, or from a signal handler, and
// checked by the job between its steps; the job then ends as soon as it safely can.
class StopRequest {
public:
    void Request() noexcept { requested.store(true, std::memory_order_relaxed); }
    [[nodiscard]] bool Requested() const noexcept {
        return requested.load(std::memory_order_relaxed);
    }

private:
    // Lock-free, so that a signal handler may set it.
    static_assert(std::atomic<bool>::is_always_lock_free);
    std::atomic<bool> requested{false};
};

}  // namespace glint
