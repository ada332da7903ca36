// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/DateTimeText.h"
#include "dialog/DialogTemplate.h"
#include "dialog/IntegerEditText.h"
#include "tests/dialog/ScriptedLocale.h"

namespace glint {
namespace {

// The rules of the dialog's data exchange, checked without a window.

TEST(IntegerEditText, FollowsTheEditRules) {
    // Blanks and tabs around the number are dropped, but a newline is not. A sign must touch the
    // digits, and a signed zero is refused although 0 and 00 pass. A number too large for int64_t
    // becomes the largest value instead of being refused.
    const struct {
        std::string text;
        bool accepted;
        int64_t value;
    } cases[] = {
        {"12", true, 12},
        {" 12 ", true, 12},
        {"\t-5\t", true, -5},
        {"+7", true, 7},
        {"-007", true, -7},
        {"0", true, 0},
        {"00", true, 0},
        {"-0", false, 0},
        {"+00", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"- 5", false, 0},
        {"1 2", false, 0},
        {"12a", false, 0},
        {"0x10", false, 0},
        {"1.5", false, 0},
        {"\n12", false, 0},
        {"1\xC3\xA9", false, 0},  // "1é"
        {"4294967296", true, 4294967296LL},
        {"99999999999999999999999", true, std::numeric_limits<int64_t>::max()},
        // Only the first 31 characters are read: the 3 falls off.
        {std::string(29, ' ') + "123", true, 12},
        {std::string(29, ' ') + "12xyz", true, 12},
        // A character counts once, however many bytes it takes.
        {"12" + std::string(27, ' ') + "\xC3\xA9" + "x", false, 0},
        {"12" + std::string(29, ' ') + "\xC3\xA9", true, 12},
    };
    // In the last two rows, 12 and 27 blanks make 29 characters, so the accented letter is the
    // 30th and spoils the number. With 29 blanks the first 31 characters are used up, and the
    // letter after them is not seen.
    for (const auto& c : cases) {
        const std::optional<int64_t> parsed = ParseIntegerText(c.text);
        EXPECT_EQ(parsed.has_value(), c.accepted) << '"' << c.text << '"';
        // EXPECT does not stop the test, so a wrongly refused text must not be dereferenced here.
        if (c.accepted && parsed) {
            EXPECT_EQ(*parsed, c.value) << '"' << c.text << '"';
        }
    }
}

TEST(IntegerEditText, MessagesNameTheBounds) {
    EXPECT_EQ(IntegerMessage(), "Please enter an integer.");
    EXPECT_EQ(RangeMessage(1, 65535), "Please enter an integer between 1 and 65535.");
    EXPECT_EQ(RangeMessage(-1, 65535), "Please enter an integer between -1 and 65535.");
}

TEST(IntegerEditText, InputIsRefusedOnlyWhenItCanNeverBecomeANumber) {
    // This check is looser than ParseIntegerText, since it judges text still being typed: empty
    // text and a lone minus pass, as digits may follow. A minus passes only where negative values
    // are allowed, and a sign after a digit or another sign is refused.
    const struct {
        const char* text;
        bool negativeAllowed;
        bool accepted;
    } cases[] = {
        {"", false, true},          {"3", false, true},    {" 30 ", false, true},
        {"\t+7", false, true},      {"-", true, true},     {"-1", true, true},
        {"-", false, false},        {"-1", false, false},  {"30c", false, false},
        {"3x0", false, false},      {"1 2", false, false}, {"--1", true, false},
        {"+-1", true, false},       {"1-", true, false},   {"1.5", false, false},
        {"\xC3\xA9", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsIntegerInput(c.text, c.negativeAllowed), c.accepted)
            << '"' << c.text << "\" negative " << c.negativeAllowed;
    }
}

// A group box's mnemonic leads to the first control with a tab stop inside it.
TEST(DialogTemplate, GroupMnemonicsLeadToTheFirstControlInTheGroup) {
    const DialogTemplate& dialog = MainDialogTemplate();
    std::vector<std::pair<std::string, int>> targets;
    // Group boxes are collected in template order, so the expected list fixes their order as well
    // as their targets.
    for (const ControlTemplate& control : dialog.controls) {
        if (control.kind == ControlKind::GroupBox) {
            targets.emplace_back(control.text, MnemonicTarget(dialog, control));
        }
    }
    EXPECT_EQ(targets, (std::vector<std::pair<std::string, int>>{
                           {"&Zoom", 1003}, {"GIF &options", 1011}, {"P&eriod", 1001}}));
}

// Every mnemonic of the main dialog is a different letter.
TEST(DialogTemplate, MnemonicsAreUnique) {
    std::vector<char> letters;
    for (const ControlTemplate& control : MainDialogTemplate().controls) {
        const std::string_view text = control.text;
        const size_t marker = text.find('&');
        // A marker at the very end of the text has no letter after it and is skipped.
        if (marker != std::string_view::npos && marker + 1 < text.size()) {
            // Letters are compared in lower case, because a mnemonic does not depend on case.
            letters.push_back(static_cast<char>(std::tolower(text[marker + 1])));
        }
    }
    // Sorting puts equal letters side by side and makes the result independent of control order.
    // The comparison is with the full set, so a control with a new mnemonic needs its letter added
    // here even when it is unique.
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, (std::vector<char>{'c', 'e', 'o', 'p', 't', 'x', 'z'}));
}

TEST(DialogTemplate, RadioGroupsEndAtTheNextGroupStart) {
    // Each group is asked for by the id of its first button; an id the template does not hold
    // gives an empty list.
    EXPECT_EQ(RadioGroupIds(MainDialogTemplate(), 1003), (std::vector<int>{1003, 1004, 1005}));
    EXPECT_EQ(RadioGroupIds(MainDialogTemplate(), 1021), (std::vector<int>{1021, 1022}));
    EXPECT_EQ(RadioGroupIds(MainDialogTemplate(), 4711), std::vector<int>{});
}

// Each limited field is exchanged with an edit: the edit with the field's label, on the line
// of its range's button for a field of each range.
TEST(DialogTemplate, EachLimitedFieldHasTheEditOfItsLabel) {
    // An empty label means that ControlLabel must find none for that edit. The three ring fields
    // share one label, so only the range button's line tells them apart.
    const struct {
        int id;
        const char* label;
        const char* rangeButton;  // null: one field for all ranges
    } cases[] = {
        {1000, "Export file:", nullptr},
        {1006, "", "100 mi"},
        {1007, "", "200 mi"},
        {1008, "", "300 mi"},
        {1009, "Persistence:", nullptr},
        {1010, "Rate:", nullptr},
        {1011, "Pause between frames:", nullptr},
        {1012, "Number of iterations:", nullptr},
        {1013, "Data file directory:", nullptr},
        {1014, "Pause after last frame:", nullptr},
        {1015, "Comments:", nullptr},
        {1016, "Rings (0=none):", "100 mi"},
        {1017, "Rings (0=none):", "200 mi"},
        {1018, "Rings (0=none):", "300 mi"},
    };
    const DialogTemplate& dialog = MainDialogTemplate();
    // The control of the main dialog that `matches`, null when there is none.
    const auto control = [&dialog](auto matches) -> const ControlTemplate* {
        // Returns the first match as a pointer into the template's own list, so it is valid only
        // as long as that list is.
        const auto found = std::find_if(dialog.controls.begin(), dialog.controls.end(), matches);
        return found == dialog.controls.end() ? nullptr : &*found;
    };
    for (const auto& c : cases) {
        const ControlTemplate* edit =
            control([&c](const ControlTemplate& t) { return t.id == c.id; });
        // ASSERT leaves the test here when the edit is absent, which protects the use of edit->y
        // below.
        ASSERT_TRUE(edit != nullptr && edit->kind == ControlKind::Edit) << c.id;
        EXPECT_EQ(std::string(ControlLabel(dialog, c.id)), c.label);
        if (c.rangeButton != nullptr) {
            const ControlTemplate* button = control([&c](const ControlTemplate& t) {
                // The string_view makes this a comparison of characters; two plain char pointers
                // would be compared by address.
                return t.kind == ControlKind::RadioButton &&
                       std::string_view(t.text) == c.rangeButton;
            });
            ASSERT_NE(button, nullptr);
            // An equal y puts the edit on the line of its range's button; swapping two ring edits
            // would fail here even though their labels match.
            EXPECT_EQ(edit->y, button->y);
        }
    }
}

// Turns a refusal into a word, so that one text column in a table can hold both results and
// refusals.
std::string Iso(const std::optional<COleDateTime>& value) {
    return value ? value->Format("%Y-%m-%d %H:%M:%S") : "refused";
}

TEST(DateTimeText, ShowsTheDateTheTimeOrBoth) {
    const test::ScriptedLocale locale;
    const struct {
        COleDateTime value;
        const char* text;
    } cases[] = {
        {COleDateTime(2024, 5, 1, 13, 45, 10), "01.05.2024 13:45:10"},
        {COleDateTime(2024, 5, 1, 0, 0, 0), "01.05.2024"},
        {COleDateTime(1899, 12, 30, 13, 45, 10), "13:45:10"},
        {COleDateTime(1899, 12, 30, 0, 0, 0), "00:00:00"},
        {COleDateTime::Invalid(), ""},
    };
    // Day zero, 30 December 1899, stands for "no date", so only the time is shown; midnight on
    // another day shows only the date. When both are zero the time is shown, so the text is not
    // empty. An invalid value gives empty text.
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDateTimeText(c.value, locale), c.text);
    }
}

TEST(DateTimeText, ReadsDatesTimesBothAndIso) {
    const test::ScriptedLocale locale;
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"01.05.2024 13:45:10", "2024-05-01 13:45:10"},
        {"  01.05.2024  ", "2024-05-01 00:00:00"},
        {"1.5.24", "2024-05-01 00:00:00"},
        {"13:45:10", "1899-12-30 13:45:10"},
        {"13:45", "1899-12-30 13:45:00"},
        {"2024-05-01", "2024-05-01 00:00:00"},
        {"2024-05-01T13:45:10", "2024-05-01 13:45:10"},
        {"2024-05-01 13:45", "2024-05-01 13:45:00"},
        {"\t01.05.2024 06:07\n", "2024-05-01 06:07:00"},
        {"31.02.2024", "refused"},
        {"25:00:00", "refused"},
        {"01.05.2024 25:00", "refused"},
        {"01.05.2024 13:45 x", "refused"},
        {"yesterday", "refused"},
        {"", "refused"},
        {"   ", "refused"},
    };
    // A time alone lands on day zero, the reverse of how such values are shown. Whitespace around
    // the text is dropped, here including a newline. A valid date does not rescue a bad time:
    // 01.05.2024 25:00 is refused as a whole.
    for (const auto& c : cases) {
        EXPECT_EQ(Iso(ParseDateTimeText(c.text, locale)), c.value) << '"' << c.text << '"';
    }
}

// A blank may stand inside the locale's time, as in "6:00:00 PM".
class TwelveHourLocale : public test::ScriptedLocale {
public:
    // Cuts the three characters of " PM" off and lets the base class read the rest, so 6:00:00 PM
    // is read as 6:00:00 and becomes hour 18. Text without that ending goes to the base class
    // unchanged.
    std::optional<ClockTime> ParseTime(const std::string& text) const override {
        if (text.ends_with(" PM")) {
            auto time = ScriptedLocale::ParseTime(text.substr(0, text.size() - 3));
            if (time && time->hour < 12) {
                time->hour += 12;
                return time;
            }
            return std::nullopt;
        }
        return ScriptedLocale::ParseTime(text);
    }
};

TEST(DateTimeText, FindsWhereTheDateEndsWhenTheTimeHoldsABlank) {
    const TwelveHourLocale locale;
    // The text holds two blanks. Splitting at the last one would leave PM as the time, so the date
    // has to end at the first.
    EXPECT_EQ(Iso(ParseDateTimeText("14.07.2024 6:00:00 PM", locale)), "2024-07-14 18:00:00");
    // Here the blank belongs to the time and there is no date at all, so the text must be read
    // whole and land on day zero.
    EXPECT_EQ(Iso(ParseDateTimeText("6:00 PM", locale)), "1899-12-30 18:00:00");
}

TEST(DateTimeText, TheMessageGivesAnExampleInTheLocaleAndInIso) {
    // Both examples name the same moment, first in the locale's form and then in ISO form, each of
    // which ParseDateTimeText accepts.
    EXPECT_EQ(DateTimeMessage(test::ScriptedLocale()),
              "Please enter a date and/or time.\nFor example: 14.07.2024 18:00:00 or "
              "2024-07-14 18:00:00.");
}

}  // namespace
}  // namespace glint
