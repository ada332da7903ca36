// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/ExtrasDialog.h"

#include "dialog/ControlIds.h"
#include "dialog/DataExchange.h"
#include "dialog/DialogTemplate.h"
#include "exportsettings/SettingsLimits.h"

namespace glint {

// Moves the extras between a settings record and the window's controls, with a DataExchange
// working in one direction or the other. The record keeps age colours and their number of classes
// in one field, where 0 means off; Start splits it into a check box and a number, and Accept joins
// them again. The window, locale and record are held by reference and must outlive this object.
ExtrasDialog::ExtrasDialog(DialogWindow& dialogWindow, const UserLocale& userLocale,
                           ExportSettings& settings)
    : window(dialogWindow), locale(userLocale), record(settings) {}

void ExtrasDialog::Start() {
    const bool aged = record.ageClasses != 0;
    // A record with age colours off holds 0 here, so the field gets a usable number for when the
    // box is ticked.
    int32_t classes = aged ? record.ageClasses : AgeClassesWhenOn;
    int32_t statistics = record.statistics == 1;
    int32_t graph = record.activityGraph == 1;
    int32_t ageColours = aged;
    window.AcceptIntegerInput(AgeClassesId, false);
    DataExchange exchange(window, ExtrasDialogTemplate(), locale, ExchangeDirection::IntoControls);
    exchange.ExchangeCheck(AgeColoursId, ageColours);
    exchange.ExchangeInteger(AgeClassesId, Limits.ageClasses, classes);
    exchange.ExchangeCheck(StatisticsId, statistics);
    exchange.ExchangeCheck(ActivityGraphId, graph);
    window.EnableItem(AgeClassesId, aged);
    window.FocusItem(AgeColoursId);
}

void ExtrasDialog::ToggleAgeColours() {
    window.EnableItem(AgeClassesId, window.IsChecked(AgeColoursId));
}

bool ExtrasDialog::Accept() {
    // The exchange writes into this copy, so a refusal cannot leave the record half changed.
    ExportSettings taken = record;
    int32_t ageColours = 0;
    int32_t classes = AgeClassesWhenOn;
    DataExchange exchange(window, ExtrasDialogTemplate(), locale, ExchangeDirection::FromControls);
    exchange.ExchangeCheck(AgeColoursId, ageColours);
    // Unticked, the classes field is not read, so bad text left in it cannot block "OK".
    if (ageColours == 1) {
        exchange.ExchangeInteger(AgeClassesId, Limits.ageClasses, classes);
    }
    exchange.ExchangeCheck(StatisticsId, taken.statistics);
    exchange.ExchangeCheck(ActivityGraphId, taken.activityGraph);
    if (exchange.Failed()) {
        const ExchangeFailure& failure = exchange.Failures().front();
        window.ShowMessageBox(failure.message, MessageIcon::Exclamation, MessageButtons::Ok);
        window.FocusItem(failure.id);
        return false;
    }
    // With 5 in the field, a ticked box stores 5 and an unticked one 0.
    taken.ageClasses = ageColours == 1 ? classes : 0;
    record = taken;
    return true;
}

}  // namespace glint
