// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdio>
#include <memory>
#include <string>

namespace glint {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using InputFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens a file that the user named for binary reading, only when it is a regular file and
// without waiting: a named pipe or a device in its place could block an export for ever.
// Null when it cannot be opened or is not a regular file.
InputFile OpenRegularFile(const std::string& path);

}  // namespace glint
