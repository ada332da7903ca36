// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/PlatformHelp.h"

namespace glint::platform_help {

// Defines the help passages of PlatformHelp.h in Windows terms; the names match those of the POSIX
// file, so linking both would define each constant twice.
const char* const ExportFile =
    "Export file: the GIF file to write, as in C:\\Users\\me\\storms.gif; \".gif\" is added "
    "when the name has no extension.\n";
const char* const Zoom =
    "Zoom: the map range, with a background bitmap (640 x 480, saved by Paint as \"16 Color "
    "Bitmap\") and the number of range rings for each range. A map's \"...\" button also "
    "takes a picture (PNG, JPEG, GIF, BMP or TIFF) and offers to make a map of it.\n";
// Each backslash is doubled for C++: the user reads \\year and C:\Archive\\year.
const char* const YearFolderExample = "\\\\year (as in C:\\Archive\\\\year)";
const char* const DatesAndTimes =
    "Dates and times: the short date and time set in Windows (the date, the time with seconds, "
    "or both), or ISO 8601 as in 2024-07-14 18:00:00. A date alone means midnight.\n";
// The only full passage here without a closing line break; text appended after it would run on in
// the same line.
const char* const Menu =
    "The system menu (the icon at the top left of the window, or Alt+Space) holds the about box "
    "and \"Make maps for my site...\", which draws the background maps of your own area "
    "from the shoreline data installed with Glintreel and puts them into the Zoom fields.";

}  // namespace glint::platform_help
