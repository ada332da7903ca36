// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

namespace glint {

enum class PathPickKind { SaveFile, OpenFile, Folder };

// What a "..." button asks the platform's picker for.
struct PathPickRequest {
    PathPickKind kind;
    std::string title;
    std::string current;     // the field's text: the picker starts there when it names a place
    std::string filterName;  // "GIF animations", empty for a folder
    std::string pattern;     // "*.gif", or several separated by ';' ("*.bmp;*.png")
};

// The platform's standard file and folder pickers, modal over the dialog.
class PathPicker {
public:
    virtual ~PathPicker() = default;
    // The chosen path in UTF-8, or nothing when the user cancelled.
    virtual std::optional<std::string> PickPath(const PathPickRequest& request) = 0;
};

}  // namespace glint
