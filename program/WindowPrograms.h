// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "program/ProgramCommandLine.h"

namespace glint {

// What --help says of the dialog program and of the settings remover, with where this
// platform keeps the settings.
ProgramHelp GlintreelHelp();
ProgramHelp PurgekeyHelp();

}  // namespace glint
