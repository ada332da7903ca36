// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/HelpText.h"

namespace glint {

// Returns the Windows wording of the main dialog's help as one string literal, so nothing is built
// at run time and the pointer is valid for the whole run.
const char* MainDialogHelpText() {
    // The compiler joins these pieces with nothing between them, so each needs its own closing
    // space or \n, or two words run together. A pair of backslashes here is one on the screen:
    // C:\\Users shows as C:\Users, and the four before "year" show as two.
    return "Export file: the GIF file to write, as in C:\\Users\\me\\storms.gif; \".gif\" is "
           "added when the name has no extension.\n"
           "from, to: the period, as a date, a time or both.\n"
           "Zoom: the map range, with a background bitmap (640 x 480, saved by Paint as \"16 "
           "Color Bitmap\") and the number of range rings for each range.\n"
           "Persistence: minutes a strike stays on the map. Rate: minutes of data per second of "
           "animation.\n"
           "Pauses count in 1/100 seconds. Iterations: 0 loops for ever, -1 writes no loop "
           "instruction.\n"
           "Small file: every frame after the first holds only the area that changed, for web "
           "pages; the animation looks the same.\n"
           "Data file directory: the folder of the daily strike files (MMDDYY.dat); end it with "
           "\\\\year (as in C:\\Archive\\\\year) when the files lie in a folder per year.\n"
           "Dates and times: the short date and time set in Windows (the date, the time with "
           "seconds, or both), or ISO 8601 as in 2024-07-14 18:00:00. A date alone means "
           "midnight.\n"
           "Create GIF writes the animation; Preview shows any frame of it first; Exit stores "
           "the settings and ends the program. The \"...\" buttons choose a file or folder.\n"
           "The system menu (the icon at the top left of the window, or Alt+Space) holds the "
           "about box and \"Make maps for my site...\", which tells how to make background maps "
           "of your own area: they are drawn by glintreel-mapgen on Linux and copied here.";
}

}  // namespace glint
