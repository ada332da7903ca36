// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <set>
#include <string>

#include "dialog/DialogWindow.h"
#include "dialog/ExportRunner.h"
#include "dialog/PathPicker.h"
#include "dialog/PreviewTarget.h"
#include "dialog/SiteMapMaker.h"
#include "dialog/UserLocale.h"
#include "exportsettings/ExportSettings.h"
#include "keystore/SettingsKeyStore.h"
#include "settings/SettingsStore.h"

namespace glint {

// The behaviour of the main dialog (template 102) on the window of any toolkit: shows the
// export settings, validates them, runs an export on "Create GIF" and stores the settings on
// "Exit". The view forwards its buttons and menus here.
class MainDialog {
public:
    MainDialog(DialogWindow& window, const UserLocale& locale, SettingsKeyStore& store);

    // Loads the stored settings (a failure is shown before the dialog) and shows them in the
    // controls, with the focus on the export file.
    void Start();
    // "Create GIF".
    void CreateGif(ExportRunner& runner);
    // "Exit" (also Escape and the close box): takes every valid control into the record, names
    // the fields that keep their stored values in one message, and stores the record. False
    // while an export runs, when the dialog must stay.
    bool Exit();
    // The units buttons: relabel the range buttons at once; the record takes the unit at the
    // next exchange.
    void SelectUnits(bool kilometres);
    // F1.
    void ShowHelp();
    // A "..." button: the platform's picker for the path field beside it; the path chosen
    // replaces the field's text, and the focus goes to the field.
    void Browse(int buttonId, PathPicker& picker);
    // "Make maps for my site...": asks for the site (the last one filled in, which is stored
    // as soon as maps are asked for), writes the maps and puts them into the map fields; with
    // an open preview the 100 mi range is chosen, the closest of the new maps.
    void MakeSiteMaps(SiteMapMaker& maker, bool previewShown);
    // Shows the fields as they stand in an open preview, without a message box: an invalid
    // field is named instead. Settings the preview already shows are not sent again.
    void FollowInPreview(PreviewTarget& preview);
    // The preview window was opened afresh and shows nothing yet.
    void ForgetPreview() { previewed.reset(); }

    // The record the extras window changes: the extras have no control in this dialog.
    ExportSettings& ExtrasRecord() { return settings; }

    // The record the controls were last exchanged with.
    const ExportSettings& Settings() const { return settings; }
    bool Exporting() const { return exporting; }

private:
    bool TakeControls();
    bool ConfirmWarnings(bool& withoutMap);
    void RefuseExportFile(const std::string& text, MessageIcon icon);
    void ExportMinimised(ExportRunner& runner, const ExportSettings& exported, AtomicFile& file,
                         const std::string& path);
    void LabelRangeButtons(bool kilometres);
    std::string FieldLabel(int id) const;

    DialogWindow& window;
    const UserLocale& locale;
    SettingsKeyStore& store;
    ExportSettings settings;
    ExportSettings stored;      // as loaded or last stored
    bool storedUnread = false;  // the load could not read the key: `stored` are the defaults
    bool exporting = false;
    std::optional<ExportSettings> previewed;  // what the preview was last given
    std::set<std::string> warnedMaps;  // maps whose colours 13-15 the user has been told about
    std::optional<SiteSettings> site;  // the last site, read from the store when first asked
};

// The main dialog's exchange, in the order that decides which refusal comes first.
void ExchangeMainDialog(class DataExchange& exchange, ExportSettings& record);

}  // namespace glint
