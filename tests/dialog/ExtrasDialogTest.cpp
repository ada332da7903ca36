// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/ExtrasDialog.h"

#include <gtest/gtest.h>

#include "dialog/ControlIds.h"
#include "tests/dialog/ScriptedLocale.h"
#include "tests/dialog/ScriptedWindow.h"

namespace glint {
namespace {

// The tests run ExtrasDialog against a scripted window and locale. Start fills the controls from
// an ExportSettings record, so a test sets controls only after it. Accept writes them back into
// that same record, which the dialog shares with its caller, or shows a message and returns false.
TEST(ExtrasDialog, ShowsTheRecordAndOffersFourClassesWhileAgeColoursAreOff) {
    const test::ScriptedLocale locale;
    for (const int32_t classes : {0, 5}) {
        test::ScriptedWindow window;
        ExportSettings record;
        record.ageClasses = classes;
        record.statistics = 1;
        ExtrasDialog dialog(window, locale, record);
        dialog.Start();
        EXPECT_EQ(window.IsChecked(AgeColoursId), classes != 0);
        // A stored 0 means age colours are off; the field then shows 4, which lies inside the
        // accepted 2 to 6.
        EXPECT_EQ(window.GetItemText(AgeClassesId), classes != 0 ? "5" : "4");
        EXPECT_EQ(window.disabled.contains(AgeClassesId), classes == 0);
        EXPECT_TRUE(window.IsChecked(StatisticsId));
        EXPECT_FALSE(window.IsChecked(ActivityGraphId));
        EXPECT_EQ(window.integerInputs.count(AgeClassesId), 1u);
        // Setting the box only changes its state, so the handler is called by hand: from 0 the
        // field becomes enabled, from 5 disabled.
        window.SetChecked(AgeColoursId, classes == 0);
        dialog.ToggleAgeColours();
        EXPECT_EQ(window.disabled.contains(AgeClassesId), classes != 0);
    }
}

TEST(ExtrasDialog, OkTakesTheExtrasOrRefusesAClassCountOutsideTwoToSix) {
    const struct {
        bool ageColours;
        const char* classes;
        bool statistics;
        bool graph;
        int32_t takenClasses;  // -1: refused with `message`
        const char* message;
    } cases[] = {
        {true, "2", false, false, 2, ""},
        {true, "6", true, true, 6, ""},
        {false, "99", true, false, 0, ""},  // the field is not read while age colours are off
        {true, "1", false, false, -1, "Please enter an integer between 2 and 6."},
        {true, "7", false, false, -1, "Please enter an integer between 2 and 6."},
        {true, "", false, false, -1, "Please enter an integer."},
    };
    const test::ScriptedLocale locale;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.classes);
        test::ScriptedWindow window;
        ExportSettings record;
        // No case yields 3, so a 3 left afterwards proves that a refusal did not touch the count.
        record.ageClasses = 3;
        ExtrasDialog dialog(window, locale, record);
        dialog.Start();
        // ToggleAgeColours is not called here, so for "99" Accept has to go by the check box to
        // store 0.
        window.SetChecked(AgeColoursId, c.ageColours);
        window.Type(AgeClassesId, c.classes);
        window.SetChecked(StatisticsId, c.statistics);
        window.SetChecked(ActivityGraphId, c.graph);
        const bool accepted = dialog.Accept();
        // 0 counts as accepted, being the stored form of age colours off.
        EXPECT_EQ(accepted, c.takenClasses >= 0);
        if (!accepted) {
            // Comparing the whole list also proves that exactly one box appeared.
            EXPECT_EQ(window.BoxTexts(), std::vector<std::string>{c.message});
            EXPECT_EQ(window.focused, AgeClassesId);
            EXPECT_EQ(record.ageClasses, 3);
            continue;
        }
        EXPECT_TRUE(window.BoxTexts().empty());
        EXPECT_EQ(record.ageClasses, c.takenClasses);
        EXPECT_EQ(record.statistics, c.statistics ? 1 : 0);
        EXPECT_EQ(record.activityGraph, c.graph ? 1 : 0);
    }
}

}  // namespace
}  // namespace glint
