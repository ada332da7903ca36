// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/PlatformHelp.h"

namespace glint::platform_help {

// Defines the F1 help passages that PlatformHelp.h declares, so a program links just one such
// file, and a passage added to the header needs a text here too.
const char* const ExportFile =
    "Export file: the GIF file to write; \".gif\" is added when the name has no extension.\n";
const char* const Zoom =
    "Zoom: the map range, with a background bitmap (640 x 480, 16 colours) and the number of "
    "range rings for each range. A map's \"...\" button also takes a picture (PNG, JPEG, GIF "
    "or BMP) and offers to make a map of it.\n";
// A phrase without full stop or line break: the text it is put into has to supply them.
const char* const YearFolderExample = "//year (as in /home/me/archive//year)";
const char* const DatesAndTimes =
    "Dates and times: the short date and time of your language (the date, the time with "
    "seconds, or both), or ISO 8601 as in 2024-07-14 18:00:00. A date alone means midnight.\n";
const char* const Menu =
    "The window's menu (a right click on the dialog) holds the about box and \"Make maps for my "
    "site...\": background maps of your own area for the three ranges.";

}  // namespace glint::platform_help
