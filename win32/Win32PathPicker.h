// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "win32/WindowsApi.h"

#include "dialog/PathPicker.h"

namespace glint {

// The common item dialogs of Windows: IFileSaveDialog for the export file, IFileOpenDialog for
// a map and, with FOS_PICKFOLDERS, for the data folder; modal over `owner`.
class Win32PathPicker : public PathPicker {
public:
    explicit Win32PathPicker(HWND ownerWindow) : owner(ownerWindow) {}
    std::optional<std::string> PickPath(const PathPickRequest& request) override;

private:
    HWND owner;
};

}  // namespace glint
