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
// The longest path the system takes in its "\\?\" form, in UTF-16 units.
constexpr size_t MaxLongPath = 32768;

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

std::string FolderPrefixOf(const std::string& path) {
    const auto separator = path.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

// The file that writing `path` is meant to change: for a symbolic link, the file it leads to
// (as a "\\?\" path); otherwise, and when the link leads nowhere, `path` itself.
std::string FollowLinks(const std::string& path) {
    const std::wstring widePath = ToWide(path);
    const DWORD attributes = GetFileAttributesW(widePath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return path;
    }
    const HANDLE file =
        CreateFileW(widePath.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return path;
    }
    std::wstring finalPath(MaxLongPath, L'\0');
    const DWORD length =
        GetFinalPathNameByHandleW(file, finalPath.data(), static_cast<DWORD>(finalPath.size()),
                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    CloseHandle(file);
    if (length == 0 || length >= finalPath.size()) {
        return path;
    }
    finalPath.resize(length);
    return FromWide(finalPath);
}

// A temporary file of the target that nobody has open was left by a writer that is gone: a
// writer keeps its handle until the file has its place. Opening without sharing succeeds only
// then, and deletes the file when the handle closes.
void RemoveAbandonedTemporaries(const std::string& targetPath) {
    const std::string folder = FolderPrefixOf(targetPath);
    const std::string targetName = targetPath.substr(folder.size());
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(
        ToWide(folder + "." + targetName + ".*" + AtomicFile::TemporarySuffix).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::string name = FromWide(found.cFileName);
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ||
            !IsTemporaryNameOf(name, targetName)) {
            continue;
        }
        const HANDLE file = CreateFileW(ToWide(folder + name).c_str(), DELETE, 0, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

}  // namespace

Expected<std::unique_ptr<AtomicFile>> AtomicFile::Create(const std::string& requestedPath) {
    const std::string targetPath = FollowLinks(requestedPath);
    RemoveAbandonedTemporaries(targetPath);
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const std::string temporary = TemporaryNameFor(targetPath, "/\\", random);
        // Deletable while open, so an interrupted export can remove it before the handle closes
        // and the finished file can be renamed before it. The open handle keeps other exports
        // from taking it for an abandoned one.
        const HANDLE handle = CreateFileW(ToWide(temporary).c_str(), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD code = GetLastError();
            if (code == ERROR_FILE_EXISTS) {
                continue;
            }
            return Failure(SystemErrorText(code));
        }
        const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY);
        std::FILE* stream = descriptor < 0 ? nullptr : _fdopen(descriptor, "wb");
        if (stream == nullptr) {
            const Status failure = Failure(std::strerror(errno));
            if (descriptor < 0) {
                CloseHandle(handle);
            } else {
                _close(descriptor);
            }
            DeleteFileW(ToWide(temporary).c_str());
            return failure;
        }
        return std::unique_ptr<AtomicFile>(new AtomicFile(targetPath, temporary, stream));
    }
    return Failure(SystemErrorText(ERROR_FILE_EXISTS));
}

Status SyncToDisk(std::FILE* stream) {
    return FlushFileBuffers(HandleOf(stream)) ? Status() : Failure(SystemErrorText(GetLastError()));
}

Status MoveOverTarget(const std::string& temporaryPath, const std::string& targetPath) {
    const bool moved = MoveFileExW(ToWide(temporaryPath).c_str(), ToWide(targetPath).c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    return moved ? Status() : Failure(SystemErrorText(GetLastError()));
}

void RemoveTemporary(const std::string& temporaryPath) {
    DeleteFileW(ToWide(temporaryPath).c_str());
}

}  // namespace glint
