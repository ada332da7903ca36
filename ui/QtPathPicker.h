// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "dialog/PathPicker.h"

class QWidget;

namespace glint {

// Qt's file and folder dialogs for the "..." buttons, modal over `owner`.
class QtPathPicker : public PathPicker {
public:
    explicit QtPathPicker(QWidget& dialog) : owner(dialog) {}

    std::optional<std::string> PickPath(const PathPickRequest& request) override;

private:
    QWidget& owner;
};

}  // namespace glint
