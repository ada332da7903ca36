// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/AtomicFile.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "io/AtomicFilePlatform.h"
#include "io/TemporaryName.h"
#include "io/WideText.h"

namespace glint {
namespace {

constexpr int NameAttempts = 100;

// The system's sentence for a Windows error code, in UTF-8.
std::string SystemErrorText(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length > 0 ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L'.' || message.back() == L' ')) {
        message.pop_back();
    }
    return message.empty() ? "error " + std::to_string(code) : FromWide(message);
}

HANDLE HandleOf(std::FILE* stream) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}

}  // namespace

std::unique_ptr<AtomicFile> AtomicFile::Create(const std::string& targetPath, std::string& error) {
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const std::string temporary = TemporaryNameFor(targetPath, "/\\", random);
        // Deletable while open, so an interrupted export can remove it before the handle closes.
        const HANDLE handle = CreateFileW(ToWide(temporary).c_str(), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD code = GetLastError();
            if (code == ERROR_FILE_EXISTS) {
                continue;
            }
            error = SystemErrorText(code);
            return nullptr;
        }
        const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY);
        std::FILE* stream = descriptor < 0 ? nullptr : _fdopen(descriptor, "wb");
        if (stream == nullptr) {
            error = std::strerror(errno);
            if (descriptor < 0) {
                CloseHandle(handle);
            } else {
                _close(descriptor);
            }
            DeleteFileW(ToWide(temporary).c_str());
            return nullptr;
        }
        return std::unique_ptr<AtomicFile>(new AtomicFile(targetPath, temporary, stream));
    }
    error = SystemErrorText(ERROR_FILE_EXISTS);
    return nullptr;
}

std::string SyncToDisk(std::FILE* stream) {
    return FlushFileBuffers(HandleOf(stream)) ? std::string() : SystemErrorText(GetLastError());
}

std::string MoveOverTarget(const std::string& temporaryPath, const std::string& targetPath) {
    const bool moved = MoveFileExW(ToWide(temporaryPath).c_str(), ToWide(targetPath).c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    return moved ? std::string() : SystemErrorText(GetLastError());
}

void RemoveTemporary(const std::string& temporaryPath) {
    DeleteFileW(ToWide(temporaryPath).c_str());
}

}  // namespace glint
