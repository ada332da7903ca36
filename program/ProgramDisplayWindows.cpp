// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/ProgramDisplay.h"

namespace glint {

bool HasDisplay() {
    return true;  // every interactive session has a desktop
}

std::string NoDisplayMessage(const std::string& program) {
    return program + ": no desktop to open a window on";
}

}  // namespace glint
