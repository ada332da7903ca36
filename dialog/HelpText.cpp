// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/HelpText.h"

#include <string>

#include "dialog/PlatformHelp.h"

namespace glint {

// Joins the help text from passages written here and the pieces of platform_help, which hold the
// wording that depends on the platform. The text is built on the first call, and later calls
// return the same one.
const char* MainDialogHelpText() {
    static const std::string text =
        std::string(platform_help::ExportFile) +
        "from, to: the period, as a date, a time or both.\n" + platform_help::Zoom +
        "Persistence: minutes a strike stays on the map. Rate: minutes of data per second of "
        "animation.\n"
        "Pauses count in 1/100 seconds. Iterations: 0 loops for ever, -1 writes no loop "
        "instruction.\n"
        "Small file: every frame after the first holds only the area that changed, for web "
        "pages; the animation looks the same.\n"
        "Data file directory: the folder of the daily strike files (MMDDYY.dat); end it with " +
        platform_help::YearFolderExample + " when the files lie in a folder per year.\n" +
        platform_help::DatesAndTimes +
        "Create GIF writes the animation; Preview shows any frame of it first; Exit stores the "
        "settings and ends the program. The \"...\" buttons choose a file or folder.\n" +
        platform_help::Menu;
    // The pointer stays valid until the program ends, because the string is static and nothing
    // changes it after it is built; callers must not free it.
    return text.c_str();
}

}  // namespace glint
