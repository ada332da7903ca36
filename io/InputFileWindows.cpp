// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/InputFile.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <io.h>
#include <windows.h>

#include "io/WideText.h"

namespace glint {

InputFile OpenRegularFile(const std::string& path) {
    InputFile file(_wfopen(ToWide(path).c_str(), L"rb"));
    if (file == nullptr) {
        return nullptr;
    }
    // A device name such as CON or COM1 opens too; only a file on a disk is taken.
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file.get())));
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        return nullptr;
    }
    return file;
}

}  // namespace glint
