// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/InputFile.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace glint {

#ifdef _WIN32
InputFile OpenRegularFile(const std::string& path) {
    return InputFile(std::fopen(path.c_str(), "rb"));
}
#else
InputFile OpenRegularFile(const std::string& path) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would block here, before the type
    // check.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return nullptr;
    }
    struct stat status {};
    std::FILE* file = nullptr;
    // Tests the opened descriptor, since the path could change in between.
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        file = fdopen(descriptor, "rb");
    }
    // Once fdopen succeeds the stream owns the descriptor; otherwise it is closed here.
    if (file == nullptr) {
        ::close(descriptor);
    }
    return InputFile(file);
}
#endif

}  // namespace glint
