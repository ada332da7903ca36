// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The parts of the F1 help that speak of the platform's paths and menus, one file per platform.
namespace glint::platform_help {

extern const char* const ExportFile;
extern const char* const Zoom;
extern const char* const YearFolderExample;
extern const char* const DatesAndTimes;
extern const char* const Menu;

}  // namespace glint::platform_help
