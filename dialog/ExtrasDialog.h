// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "dialog/DialogWindow.h"
#include "dialog/UserLocale.h"
#include "exportsettings/ExportSettings.h"

namespace glint {

// The behaviour of the extras window (template 131) on the window of any toolkit: shows the
// extras of a record, and on "OK" checks the number of age classes (2-6, when age colours are
// on) and takes them into the record. "Cancel" leaves the record as it was.
class ExtrasDialog {
public:
    ExtrasDialog(DialogWindow& window, const UserLocale& locale, ExportSettings& record);

    // Shows the record: the classes field holds its number, or 4 while age colours are off,
    // and takes input only while they are on.
    void Start();
    // The age colours check box was clicked.
    void ToggleAgeColours();
    // "OK": false, with the message shown and the focus on the field, while the classes field
    // is refused; the record is then unchanged.
    bool Accept();

private:
    DialogWindow& window;
    const UserLocale& locale;
    ExportSettings& record;
};

}  // namespace glint
