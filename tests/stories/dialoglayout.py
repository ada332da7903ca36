# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the controls the stories use sit in the dialogs, in dialog units, as the dialog
templates place them (typed here by hand, as a user learns where a button is). A view draws a
template the size of its dialog units, so a control's place on the screen is the window's
inside scaled by the template's size."""

from xdisplay import Rect

# Template 102, the main dialog: width and height, then controls by name.
MainDialogSize = (318, 233)
MainControls = {
    "export file": (42, 8, 168, 10),
    "from": (30, 30, 90, 10),
    "to": (136, 30, 90, 10),
    "100 mi": (12, 56, 38, 10),
    "first map": (50, 56, 160, 10),
    "persistence": (46, 106, 27, 10),
    "rate": (144, 106, 27, 10),
    "frame pause": (90, 134, 27, 10),
    "comment": (90, 164, 200, 10),
    "data folder": (68, 198, 168, 10),
    "Create GIF": (260, 7, 50, 14),
    "Exit": (260, 23, 50, 14),
    "Preview": (260, 104, 50, 14),
    "Extras": (260, 196, 50, 14),
    "browse export file": (212, 8, 14, 10),
    "browse first map": (212, 56, 14, 10),
    "browse data folder": (238, 198, 14, 10),
    "empty corner": (240, 120, 4, 4),  # no control: a click here only brings the window up
}

# Template 131, the extras window.
ExtrasSize = (190, 78)
ExtrasControls = {
    "age colours": (8, 8, 96, 10),
    "classes": (106, 8, 20, 10),
    "statistics": (8, 24, 170, 10),
    "activity graph": (8, 38, 170, 10),
    "OK": (78, 58, 50, 14),
    "Cancel": (134, 58, 50, 14),
}

# Template 129, the progress window.
ProgressSize = (187, 76)
ProgressControls = {
    "Cancel": (68, 59, 50, 14),
    "empty corner": (2, 2, 4, 4),
}


def ControlRect(client: Rect, templateSize: tuple[int, int], units: tuple) -> Rect:
    """The control's place on the screen, from the window's inside in screen pixels."""
    scaleX = client.width / templateSize[0]
    scaleY = client.height / templateSize[1]
    x, y, width, height = units
    return Rect(client.x + round(x * scaleX), client.y + round(y * scaleY),
                max(1, round(width * scaleX)), max(1, round(height * scaleY)))
