// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glint {

InputFile OpenRegularFile(const std::string& path) {
    // The type is looked at before the open, so a named pipe is never opened at all; the
    // check after it covers a file replaced in between.
    struct stat named {};
    if (stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) {
        return nullptr;
    }
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return nullptr;
    }
    struct stat opened {};
    std::FILE* file = nullptr;
    if (fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode)) {
        file = fdopen(descriptor, "rb");
    }
    if (file == nullptr) {
        ::close(descriptor);
    }
    return InputFile(file);
}

}  // namespace glint
