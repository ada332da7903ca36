// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "tests/cli/ParseArguments.h"
#include "tests/support/FailureText.h"
#include "tests/support/SampleSettings.h"

namespace glint {
namespace {

// The record the options make from `start`, or the refusal.
struct Applied {
    // The record after the options were written over the start values. On a refusal it holds
    // whatever was reached by then, so tests that read fields first assert that the error is empty
    // or rely on a case known to pass.
    ExportSettings settings;
    ExportOptions exportOptions;
    // Empty when both applying and validating succeeded; otherwise the text of the first refusal.
    std::string error;
};

// Runs one command line through parsing, applying and validating, in that order. The start record
// is taken by value, so a caller's stored record stays unchanged and can still be compared with
// the result afterwards.
Applied Apply(const std::vector<std::string>& args, ExportSettings start = {}) {
    const ParsedCommandLine parsed = test::ParseArguments(args);
    // A non-fatal check, because the fatal ASSERT macros need a function returning void. It also
    // separates the two kinds of failure: arguments the parser itself rejects fail here, while a
    // bad option value has to get through parsing and come back as a refusal in the error text.
    EXPECT_EQ(parsed.outcome, ParseOutcome::Run) << parsed.text;
    Applied applied{std::move(start), {}, {}};
    applied.error =
        test::FailureText(ApplyCliOptions(parsed.options, applied.settings, applied.exportOptions));
    // Validation runs only after the options were applied without a refusal, so the earlier
    // message is not overwritten. Because it sees the finished record, it also judges stored
    // values that no option touched.
    if (applied.error.empty()) {
        applied.error = test::FailureText(ValidateCliSettings(applied.settings));
    }
    return applied;
}

// Gives the two frame delays different values, 5 and 9, so that swapping their fields would show.
// The -1 for the iterations also proves that a value with a leading minus is taken as the option's
// value and not as another option.
TEST(CliSettings, PutsEveryOptionIntoItsField) {
    const Applied a = Apply({"-o",
                             "out/anim",
                             "--from",
                             "2001-03-07 18:00",
                             "--to",
                             "2001-03-08T06:00:30",
                             "--data-dir",
                             "/data//year",
                             "--range",
                             "300",
                             "--map",
                             "m3.bmp",
                             "--rings",
                             "7",
                             "--crosshairs",
                             "--label-rings",
                             "--units",
                             "km",
                             "--persistence",
                             "0",
                             "--rate",
                             "65535",
                             "--frame-delay",
                             "5",
                             "--last-frame-delay",
                             "9",
                             "--iterations",
                             "-1",
                             "--comment",
                             "storm",
                             "--workers",
                             "3"});
    // Fatal, since the field checks below would only repeat the same failure if the options had
    // been refused.
    ASSERT_EQ(a.error, "");
    const ExportSettings& s = a.settings;
    EXPECT_EQ(s.exportFile, "out/anim");  // stored as typed; ".gif" is added only for writing
    // The two dates use both accepted separators, a space and a T. Seconds left out of the start
    // count as zero.
    EXPECT_EQ(s.startTime, COleDateTime(2001, 3, 7, 18, 0, 0));
    EXPECT_EQ(s.endTime, COleDateTime(2001, 3, 8, 6, 0, 30));
    // The doubled slash must survive: the path is stored as typed, without normalising.
    EXPECT_EQ(s.dataDirectory, "/data//year");
    // The zoom is an index, not a distance: 300 becomes 2 and 200 becomes 1. The same index
    // selects the entry in the per-range map and ring arrays.
    EXPECT_EQ(s.zoom, 2);
    EXPECT_EQ(s.mapFile[2], "m3.bmp");
    // Entries of ranges not in force stay as they were.
    EXPECT_EQ(s.mapFile[0], "");
    EXPECT_EQ(s.ringCount[2], 7);
    EXPECT_EQ(s.crosshairs, 1);
    EXPECT_EQ(s.labelRings, 1);
    EXPECT_EQ(s.units, 1);
    EXPECT_EQ(s.persistenceMinutes, 0);
    EXPECT_EQ(s.rateMinutesPerSecond, 65535);
    EXPECT_EQ(s.frameDelay, 5);
    EXPECT_EQ(s.lastFrameDelay, 9);
    EXPECT_EQ(s.iterations, -1);
    EXPECT_EQ(s.commentText, "storm");
    EXPECT_EQ(a.exportOptions.workers, 3);
}

TEST(CliSettings, MapAndRingsGoToTheRangeInForceAfterAllOptions) {
    // The range comes last on purpose. If the map and rings were stored as soon as they were read,
    // they would land in the slot of the default range instead of slot 1.
    const Applied before = Apply({"--map", "wide.bmp", "--rings", "3", "--range", "200"});
    ASSERT_EQ(before.error, "");
    EXPECT_EQ(before.settings.mapFile[1], "wide.bmp");
    EXPECT_EQ(before.settings.ringCount[1], 3);
    EXPECT_EQ(before.settings.ringCount[0], 0);

    ExportSettings stored;
    // Without a range option the stored zoom decides, so the new map must replace only the third
    // entry.
    stored.zoom = 2;
    stored.mapFile = {"a.bmp", "b.bmp", "c.bmp"};
    const Applied storedRange = Apply({"--map", "new.bmp"}, stored);
    ASSERT_EQ(storedRange.error, "");
    EXPECT_EQ(storedRange.settings.mapFile[0], "a.bmp");
    EXPECT_EQ(storedRange.settings.mapFile[1], "b.bmp");
    EXPECT_EQ(storedRange.settings.mapFile[2], "new.bmp");
}

TEST(CliSettings, LastStartsThePeriodThatLongBeforeItsEndOrNow) {
    // A fixed current time makes relative values such as today and 6h repeatable. Here today means
    // 15 July at 00:00, and yesterday means 14 July at 00:00.
    const COleDateTime now(2024, 7, 15, 9, 30, 0);
    // Each row gives the arguments and the resulting period. In the second, 1d12h is 36 hours, and
    // 36 hours before 15 July 00:00 is 13 July 12:00. The third puts the duration before the end
    // it counts from, 12:00 less 90 minutes being 10:30, so the order of the two options must not
    // matter.
    const struct {
        std::vector<std::string> args;
        COleDateTime start, end;
    } cases[] = {
        {{"--last", "6h"}, COleDateTime(2024, 7, 15, 3, 30, 0), now},
        {{"--to", "today", "--last", "1d12h"},
         COleDateTime(2024, 7, 13, 12, 0, 0),
         COleDateTime(2024, 7, 15, 0, 0, 0)},
        {{"--last", "90m", "--to", "2001-03-07 12:00"},
         COleDateTime(2001, 3, 7, 10, 30, 0),
         COleDateTime(2001, 3, 7, 12, 0, 0)},
        {{"--from", "yesterday", "--to", "now"}, COleDateTime(2024, 7, 14, 0, 0, 0), now},
    };
    for (const auto& c : cases) {
        const ParsedCommandLine parsed = test::ParseArguments(c.args);
        ExportSettings settings;  // stored start and end of another day
        // These stored times must not leak into the result. With only a duration given, the period
        // ends now, not at the stored end in 2020.
        settings.startTime = COleDateTime(2020, 1, 1, 0, 0, 0);
        settings.endTime = COleDateTime(2020, 1, 2, 0, 0, 0);
        ExportOptions exportOptions;
        // Calls the applying step directly because the helper above has no parameter for the
        // current time.
        EXPECT_EQ(test::FailureText(ApplyCliOptions(parsed.options, settings, exportOptions, now)),
                  "");
        EXPECT_EQ(settings.startTime, c.start) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(settings.endTime, c.end) << c.args[0] << " " << c.args[1];
    }
}

// Options act from left to right, so a later one replaces an earlier one. This holds for a flag
// and its negation as well as for a value given twice.
TEST(CliSettings, TheLastOfAFlagAndItsNegationCounts) {
    EXPECT_EQ(Apply({"--crosshairs", "--no-crosshairs"}).settings.crosshairs, 0);
    EXPECT_EQ(Apply({"--no-crosshairs", "--crosshairs"}).settings.crosshairs, 1);
    EXPECT_EQ(Apply({"--label-rings", "--no-label-rings"}).settings.labelRings, 0);
    EXPECT_EQ(Apply({"--compact"}).settings.compact, 1);
    EXPECT_EQ(Apply({"--compact", "--no-compact"}).settings.compact, 0);
    EXPECT_EQ(Apply({"--rate", "5", "--rate", "7"}).settings.rateMinutesPerSecond, 7);
}

TEST(CliSettings, OptionsLeftOutKeepTheStoredValues) {
    // A field wrongly reset to its default is noticed only if the stored value differs from that
    // default, so the start record should not be a default one.
    const ExportSettings stored = test::NonDefaultSettings();
    const Applied a = Apply({"--persistence", "5"}, stored);
    ASSERT_EQ(a.error, "");
    // Comparing whole records with a single field changed covers the fields this test doesn't
    // name, as far as the equality operator compares them.
    ExportSettings expected = stored;
    expected.persistenceMinutes = 5;
    EXPECT_TRUE(a.settings == expected) << "a stored value the options leave out was changed";
    // Prints the actual number on failure, which the comparison of whole records does not.
    EXPECT_EQ(a.settings.persistenceMinutes, 5);
}

// A lone dash as output must not replace the stored file name, or the dash would become part of
// the settings.
TEST(CliSettings, StandardOutputLeavesTheStoredExportFile) {
    ExportSettings stored;
    stored.exportFile = "kept.gif";
    EXPECT_EQ(Apply({"-o", "-"}, stored).settings.exportFile, "kept.gif");
}

TEST(CliSettings, StoredCheckBoxValuesOtherThanOneReadAsOff) {
    ExportSettings stored;
    // Both 2 and -7 would be true if simply converted to bool. Only 1 counts as on, and the record
    // itself is brought to 0, without a refusal, even when no option is given.
    stored.crosshairs = 2;
    stored.labelRings = -7;
    const Applied a = Apply({}, stored);
    ASSERT_EQ(a.error, "");
    EXPECT_EQ(a.settings.crosshairs, 0);
    EXPECT_EQ(a.settings.labelRings, 0);
}

TEST(CliSettings, AcceptsTheLimitsThemselves) {
    // Every row is one option and one value, which the failure message below relies on when it
    // prints both. The long strings are exactly as long as their limit, and an empty map name is
    // accepted too.
    const std::vector<std::vector<std::string>> cases = {
        {"--iterations", "-1"},
        {"--iterations", "65535"},
        {"--persistence", "0"},
        {"--persistence", "65535"},
        {"--rate", "1"},
        {"--rate", "65535"},
        {"--frame-delay", "1"},
        {"--frame-delay", "65535"},
        {"--last-frame-delay", "1"},
        {"--last-frame-delay", "65535"},
        {"--rings", "0"},
        {"--rings", "99"},
        {"--rings", "+5"},
        {"--comment", std::string(255, 'c')},
        {"--output", std::string(256, 'o')},
        {"--map", std::string(256, 'm')},
        {"--data-dir", std::string(256, 'd')},
        {"--map", ""},
        {"--workers", "0"},
        {"--workers", "256"},
        // A sign and up to 18 digits; unlike the dialog, a signed zero is a zero.
        {"--persistence", "-0"},
        {"--rate", "+000000000000000005"},
        {"--range", "300"},
        {"--units", "mi"},
        {"--age-classes", "2"},
        {"--age-classes", "6"},
        {"--age-classes", "0"},
    };
    for (const auto& args : cases) {
        EXPECT_EQ(Apply(args).error, "") << args[0] << " " << args[1];
    }
}

// The messages are compared in full, so changing their wording means changing this table. The bad
// values must pass the parser first, as the helper expects, and be refused only when applied.
TEST(CliSettings, RefusedOptionValuesNameTheOptionAndWhatItTakes) {
    // Several rows sit just beyond a limit; others test the form. Nineteen digits are refused even
    // though the number is 5, and " 5" fails on its leading space. The range is not rounded, so
    // 150 and 160 both fail. A signed zero is no valid class count, unlike for the persistence. 29
    // February 2001 does not exist. The comment of 254 letters plus a two-byte é has 255
    // characters but 256 bytes, and the limit counts bytes.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--rate", "0"}, "--rate must be an integer between 1 and 65535"},
        {{"--rate", "65536"}, "--rate must be an integer between 1 and 65535"},
        {{"--rate", "ten"}, "--rate must be an integer between 1 and 65535"},
        {{"--rate", "1.5"}, "--rate must be an integer between 1 and 65535"},
        {{"--rate", ""}, "--rate must be an integer between 1 and 65535"},
        {{"--rate", "99999999999999999999"}, "--rate must be an integer between 1 and 65535"},
        {{"--rate", "0000000000000000005"}, "--rate must be an integer between 1 and 65535"},
        {{"--persistence", "-1"}, "--persistence must be an integer between 0 and 65535"},
        {{"--persistence", "65536"}, "--persistence must be an integer between 0 and 65535"},
        {{"--frame-delay", "0"}, "--frame-delay must be an integer between 1 and 65535"},
        {{"--frame-delay", "65536"}, "--frame-delay must be an integer between 1 and 65535"},
        {{"--last-frame-delay", "0"}, "--last-frame-delay must be an integer between 1 and 65535"},
        {{"--last-frame-delay", "65536"},
         "--last-frame-delay must be an integer between 1 and 65535"},
        {{"--iterations", "-2"}, "--iterations must be an integer between -1 and 65535"},
        {{"--iterations", "65536"}, "--iterations must be an integer between -1 and 65535"},
        {{"--rings", "-1"}, "--rings must be an integer between 0 and 99"},
        {{"--rings", "100"}, "--rings must be an integer between 0 and 99"},
        {{"--rings", " 5"}, "--rings must be an integer between 0 and 99"},
        {{"--workers", "-1"}, "--workers must be an integer between 0 and 256"},
        {{"--workers", "257"}, "--workers must be an integer between 0 and 256"},
        {{"--range", "150"}, "--range must be 100, 200 or 300"},
        {{"--range", "160"}, "--range must be 100, 200 or 300"},
        {{"--units", "miles"}, "--units must be mi or km"},
        {{"--age-classes", "1"},
         "--age-classes must be an integer between 2 and 6, or 0 for one colour"},
        {{"--age-classes", "7"},
         "--age-classes must be an integer between 2 and 6, or 0 for one colour"},
        {{"--age-classes", "-0"},
         "--age-classes must be an integer between 2 and 6, or 0 for one colour"},
        {{"--age-classes", "four"},
         "--age-classes must be an integer between 2 and 6, or 0 for one colour"},
        {{"--from", "2001-02-29"},
         "--from must be a date-time such as 2001-03-07 12:00:00, 2001-03-07T12:00 or "
         "2001-03-07, or now, today or yesterday"},
        {{"--to", "tomorrow"},
         "--to must be a date-time such as 2001-03-07 12:00:00, 2001-03-07T12:00 or 2001-03-07, "
         "or now, today or yesterday"},
        {{"--last", "6"},
         "--last must be a duration such as 6h, 90m, 2d or 1d12h (d days, h hours, m minutes)"},
        {{"--last", "6h", "--from", "today"},
         "--last and --from cannot be given together: --last sets the start"},
        {{"--last", "999999d"}, "--last reaches back beyond the year 0"},
        {{"--comment", std::string(256, 'c')}, "--comment must be at most 255 bytes (UTF-8)"},
        {{"--comment", std::string(254, 'c') + "\xC3\xA9"},
         "--comment must be at most 255 bytes (UTF-8)"},
        {{"--output", std::string(257, 'o')}, "--output must be at most 256 bytes (UTF-8)"},
        {{"--map", std::string(257, 'm')}, "--map must be at most 256 bytes (UTF-8)"},
        {{"--data-dir", std::string(257, 'd')}, "--data-dir must be at most 256 bytes (UTF-8)"},
    };
    for (const auto& c : cases) {
        // Prints the first two arguments only, so the row that combines a duration with a start is
        // identified by its duration.
        EXPECT_EQ(Apply(c.args).error, c.message) << c.args[0] << " " << c.args[1];
    }
}

TEST(CliSettings, TextsUpToTheirByteLimitsAreTakenWhole) {
    // 253 letters plus the two bytes of é make 255. The escape stands at the end of its literal
    // because a hex escape swallows any following hex digits, and the letter c is one.
    const std::string comment = std::string(253, 'c') + "\xC3\xA9";          // 255 bytes
    // The prefix takes 7 bytes: two slashes, one t and twice two bytes for é. With 249 letters
    // that makes 256.
    const std::string path = "/\xC3\xA9t\xC3\xA9/" + std::string(249, 'p');  // 256 bytes
    const auto applied = Apply({"--comment", comment, "--data-dir", path});
    EXPECT_EQ(applied.error, "");
    // Comparing the content, not just the absence of an error, shows that a text at its limit is
    // not cut short.
    EXPECT_EQ(applied.settings.commentText, comment);
    EXPECT_EQ(applied.settings.dataDirectory, path);
}

TEST(CliSettings, RefusedStoredValuesNameTheOptionThatWouldFixThem) {
    // Each row damages one field of a default record. The message starts like the one for a bad
    // option, then says in brackets that the stored value is at fault. Ring counts and maps are
    // checked for ranges not in force too: the rows spoil slots 1 and 2, and one zoom cannot
    // select both.
    const struct {
        void (*spoil)(ExportSettings&);
        const char* message;
    } cases[] = {
        {[](ExportSettings& s) { s.rateMinutesPerSecond = 0; },
         "--rate must be an integer between 1 and 65535 (the stored value is 0)"},
        {[](ExportSettings& s) { s.frameDelay = -5; },
         "--frame-delay must be an integer between 1 and 65535 (the stored value is -5)"},
        {[](ExportSettings& s) { s.ringCount[1] = 120; },
         "--rings must be an integer between 0 and 99 (the stored value for the 200 mi range is "
         "120)"},
        {[](ExportSettings& s) { s.zoom = -1; },
         "--range must be 100, 200 or 300 (the stored range is invalid)"},
        {[](ExportSettings& s) { s.units = 4; },
         "--units must be mi or km (the stored unit is invalid)"},
        {[](ExportSettings& s) { s.startTime = COleDateTime::Invalid(); },
         "--from must be a date-time such as 2001-03-07 12:00:00, 2001-03-07T12:00 or 2001-03-07, "
         "or now, today or yesterday (the stored start is invalid)"},
        {[](ExportSettings& s) { s.mapFile[2] = std::string(300, 'm'); },
         "--map must be at most 256 bytes (UTF-8) (the stored map of the 300 mi range is longer)"},
    };
    for (const auto& c : cases) {
        ExportSettings stored;
        c.spoil(stored);
        // No options are passed, so the refusal can only come from the stored record.
        EXPECT_EQ(Apply({}, stored).error, c.message);
    }
}

// The stored record is checked at the same limits as the options.
TEST(CliSettings, StoredValuesAreCheckedAtEachLimit) {
    // The expected text stops at the opening bracket. That is enough to tell a stored value's
    // refusal from an option's, while the varying rest is left to the test above.
    const struct {
        void (*store)(ExportSettings&, int32_t);
        int32_t minimum, maximum;
        const char* refusal;
    } numbers[] = {
        {[](ExportSettings& s, int32_t v) { s.iterations = v; }, -1, 65535,
         "--iterations must be an integer between -1 and 65535 ("},
        {[](ExportSettings& s, int32_t v) { s.persistenceMinutes = v; }, 0, 65535,
         "--persistence must be an integer between 0 and 65535 ("},
        {[](ExportSettings& s, int32_t v) { s.rateMinutesPerSecond = v; }, 1, 65535,
         "--rate must be an integer between 1 and 65535 ("},
        {[](ExportSettings& s, int32_t v) { s.frameDelay = v; }, 1, 65535,
         "--frame-delay must be an integer between 1 and 65535 ("},
        {[](ExportSettings& s, int32_t v) { s.lastFrameDelay = v; }, 1, 65535,
         "--last-frame-delay must be an integer between 1 and 65535 ("},
        {[](ExportSettings& s, int32_t v) { s.ringCount[0] = v; }, 0, 99,
         "--rings must be an integer between 0 and 99 ("},
        {[](ExportSettings& s, int32_t v) { s.ringCount[2] = v; }, 0, 99,
         "--rings must be an integer between 0 and 99 ("},
    };
    for (const auto& field : numbers) {
        // Tries both sides of each limit. For the iterations these are -2, -1, 65535 and 65536, of
        // which only the middle two are accepted.
        for (const int32_t value :
             {field.minimum - 1, field.minimum, field.maximum, field.maximum + 1}) {
            ExportSettings stored;
            field.store(stored, value);
            const std::string error = Apply({}, stored).error;
            if (value >= field.minimum && value <= field.maximum) {
                EXPECT_EQ(error, "") << field.refusal << value;
            } else {
                EXPECT_TRUE(error.starts_with(field.refusal)) << error;
            }
        }
    }
    const struct {
        void (*store)(ExportSettings&, std::string);
        size_t maxBytes;
        const char* refusal;
    } texts[] = {
        {[](ExportSettings& s, std::string t) { s.commentText = t; }, 255,
         "--comment must be at most 255 bytes (UTF-8) ("},
        {[](ExportSettings& s, std::string t) { s.dataDirectory = t; }, 256,
         "--data-dir must be at most 256 bytes (UTF-8) ("},
        {[](ExportSettings& s, std::string t) { s.exportFile = t; }, 256,
         "--output must be at most 256 bytes (UTF-8) ("},
        {[](ExportSettings& s, std::string t) { s.mapFile[1] = t; }, 256,
         "--map must be at most 256 bytes (UTF-8) ("},
    };
    for (const auto& field : texts) {
        ExportSettings stored;
        field.store(stored, std::string(field.maxBytes, 'x'));
        EXPECT_EQ(Apply({}, stored).error, "") << field.refusal;
        // Reuses the record: the longer text replaces the one just accepted, so the only
        // difference between the two runs is one byte.
        field.store(stored, std::string(field.maxBytes + 1, 'x'));
        EXPECT_TRUE(Apply({}, stored).error.starts_with(field.refusal)) << field.refusal;
    }
}

// Validation follows the options, so a bad stored value does no harm once an option replaces it.
// All three spoiled fields are replaced here; leaving out any of these options would bring back a
// refusal.
TEST(CliSettings, OptionsRepairStoredValues) {
    ExportSettings stored;
    stored.rateMinutesPerSecond = 0;
    stored.zoom = 7;
    stored.endTime = COleDateTime::Invalid();
    EXPECT_EQ(Apply({"--rate", "10", "--range", "100", "--to", "2001-03-07"}, stored).error, "");
}

TEST(CliSettings, MapOrRingsWithAnInvalidStoredRangeAreRefused) {
    ExportSettings stored;
    // Rings are stored in the slot the zoom selects, and -1 selects none. The command must
    // therefore be refused with the range message instead of writing outside the array, although
    // the ring count itself is valid.
    stored.zoom = -1;
    EXPECT_EQ(Apply({"--rings", "3"}, stored).error,
              "--range must be 100, 200 or 300 (the stored range is invalid)");
}

TEST(CliSettings, ExtrasAreSetByTheirOptionsAndStoredAgeClassesAreChecked) {
    EXPECT_EQ(Apply({"--age-classes", "5"}).settings.ageClasses, 5);
    EXPECT_EQ(Apply({"--age-classes", "5", "--age-classes", "0"}).settings.ageClasses, 0);
    EXPECT_EQ(Apply({"--statistics"}).settings.statistics, 1);
    EXPECT_EQ(Apply({"--statistics", "--no-statistics"}).settings.statistics, 0);
    EXPECT_EQ(Apply({"--activity-graph"}).settings.activityGraph, 1);
    EXPECT_EQ(Apply({"--activity-graph", "--no-activity-graph"}).settings.activityGraph, 0);
    // Zero stands apart from the span 2 to 6, so the accepted values have a gap at 1. The list
    // covers that gap and the values next to each end: -1, 1 and 7 are refused, while 0, 2 and 6
    // pass.
    for (const int32_t value : {-1, 0, 1, 2, 6, 7}) {
        ExportSettings stored;
        stored.ageClasses = value;
        const std::string error = Apply({}, stored).error;
        if (value == 0 || (value >= 2 && value <= 6)) {
            EXPECT_EQ(error, "") << value;
        } else {
            EXPECT_EQ(error,
                      "--age-classes must be an integer between 2 and 6, or 0 for one colour "
                      "(the stored value is " +
                          std::to_string(value) + ")");
        }
    }
}

}  // namespace
}  // namespace glint
