// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/Win32PathPicker.h"

#include <shlobj.h>
#include <shobjidl.h>

#include <filesystem>
#include <string>

#include "io/WideText.h"

namespace glint {

namespace {

// Releases a COM interface when the picker is done with it.
template <class Interface>
class ComPointer {
public:
    ComPointer() = default;
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;
    ~ComPointer() {
        if (pointer != nullptr) {
            pointer->Release();
        }
    }
    Interface* operator->() const { return pointer; }
    Interface** Receive() { return &pointer; }
    Interface* Get() const { return pointer; }

private:
    Interface* pointer = nullptr;
};

// The folder the picker opens in: the field's folder (or the field itself for a folder) when
// it exists; otherwise the picker's own choice, the last folder used.
void StartAt(IFileDialog& dialog, const PathPickRequest& request) {
    if (request.current.empty()) {
        return;
    }
    std::error_code error;
    std::filesystem::path place = std::filesystem::path(ToWide(request.current));
    if (request.kind != PathPickKind::Folder || !std::filesystem::is_directory(place, error)) {
        if (request.kind != PathPickKind::Folder && place.has_filename()) {
            dialog.SetFileName(place.filename().c_str());
        }
        place = place.parent_path();
    }
    if (place.empty() || !std::filesystem::is_directory(place, error)) {
        return;
    }
    ComPointer<IShellItem> folder;
    if (SUCCEEDED(
            SHCreateItemFromParsingName(place.c_str(), nullptr, IID_PPV_ARGS(folder.Receive())))) {
        dialog.SetFolder(folder.Get());
    }
}

}  // namespace

std::optional<std::string> Win32PathPicker::PickPath(const PathPickRequest& request) {
    ComPointer<IFileDialog> dialog;
    const CLSID kind =
        request.kind == PathPickKind::SaveFile ? CLSID_FileSaveDialog : CLSID_FileOpenDialog;
    const IID face =
        request.kind == PathPickKind::SaveFile ? IID_IFileSaveDialog : IID_IFileOpenDialog;
    if (FAILED(CoCreateInstance(kind, nullptr, CLSCTX_INPROC_SERVER, face,
                                reinterpret_cast<void**>(dialog.Receive())))) {
        return std::nullopt;
    }
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    options |= FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR;
    if (request.kind == PathPickKind::Folder) {
        options |= FOS_PICKFOLDERS | FOS_PATHMUSTEXIST;
    } else if (request.kind == PathPickKind::OpenFile) {
        options |= FOS_FILEMUSTEXIST;
    } else {
        // The dialog asks its own question before it replaces a file.
        options &= ~static_cast<FILEOPENDIALOGOPTIONS>(FOS_OVERWRITEPROMPT);
    }
    dialog->SetOptions(options);
    const std::wstring title = ToWide(request.title);
    if (!title.empty()) {
        dialog->SetTitle(title.c_str());
    }
    const std::wstring filterName = ToWide(request.filterName);
    const std::wstring pattern = ToWide(request.pattern);
    if (request.kind != PathPickKind::Folder && !pattern.empty()) {
        const COMDLG_FILTERSPEC filters[] = {{filterName.c_str(), pattern.c_str()},
                                             {L"All files", L"*.*"}};
        dialog->SetFileTypes(2, filters);
        // The first pattern's extension is added to a name typed without one.
        if (pattern.size() > 2 && pattern.compare(0, 2, L"*.") == 0) {
            const std::wstring extension = pattern.substr(2, pattern.find(L';') - 2);
            dialog->SetDefaultExtension(extension.c_str());
        }
    }
    StartAt(*dialog.Get(), request);
    if (FAILED(dialog->Show(owner))) {
        return std::nullopt;  // cancelled, or the picker could not be shown
    }
    ComPointer<IShellItem> chosen;
    if (FAILED(dialog->GetResult(chosen.Receive()))) {
        return std::nullopt;
    }
    wchar_t* path = nullptr;
    if (FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
        return std::nullopt;
    }
    std::string text = FromWide(path);
    CoTaskMemFree(path);
    return text;
}

}  // namespace glint
