// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/ByteSink.h"

#include <cerrno>
#include <cstring>

namespace glint {

// Sends bytes to a stdio stream until the first failure, whose system message then sticks: later
// writes are dropped and Flush returns that same message.
void StreamSink::Write(const uint8_t* data, size_t size) {
    if (!error.empty() || size == 0) {
        return;
    }
    if (std::fwrite(data, 1, size, stream) != size) {
        error = std::strerror(errno);
        return;
    }
    written += size;
}

Status StreamSink::Flush() {
    if (error.empty() && std::fflush(stream) != 0) {
        error = std::strerror(errno);
    }
    return error.empty() ? Status() : Failure(error);
}

}  // namespace glint
