// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/keystore/NativeKey.h"
#include "tests/support/MemoryKeyStore.h"
#include "tests/support/Recorders.h"
#include "tests/support/SampleSettings.h"

namespace glint {
namespace {

using test::KeyUnderTest;

// Checks how export and site settings are loaded from and saved to a key of named values. The
// SettingsStore tests run with both MemoryKey and the native key through KeyUnderTest: they plant
// raw values, call Load or Save, and compare the settings and what the key holds. The
// SettingsStoreFailures tests use MemoryKeyStore directly, because its switches make opening,
// writing, closing or copying fail. A load fills in missing values and writes them back, except
// while a value of another type is present.
class MemoryKey : public KeyUnderTest {
public:
    SettingsKeyStore& Session() override { return store; }
    void PutText(const std::string& name, const std::string& text) override {
        std::vector<uint8_t> data(text.begin(), text.end());
        // The stored text includes its terminating zero, so even an empty text is one byte long.
        data.push_back(0);
        store.PutValue(name, ValueType::Text, data);
    }
    void PutNumber(const std::string& name, int32_t value) override {
        // Shifting the unsigned form gives the bytes lowest first: 100 becomes 64 00 00 00 in
        // hexadecimal, and -1 becomes FF FF FF FF.
        const auto bits = static_cast<uint32_t>(value);
        store.PutValue(name, ValueType::Number,
                       {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                        static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)});
    }
    void Erase(const std::string& name) override { store.EraseValue(name); }
    std::optional<std::string> Text(const std::string& name) override { return store.TextOf(name); }
    std::optional<int32_t> Number(const std::string& name) override { return store.NumberOf(name); }
    size_t ValueCount() override { return store.Values().size(); }
    bool Exists() override { return store.Exists(); }

private:
    test::MemoryKeyStore store;
};

using KeyFactory = std::function<std::unique_ptr<KeyUnderTest>()>;

// One way to make a key for the parameterized tests. The name becomes part of the test names, for
// which GoogleTest accepts only letters, digits and underscores.
struct Backend {
    const char* name;
    KeyFactory make;
};

// GoogleTest finds this function by argument-dependent lookup and prints the name in its reports
// instead of the object's raw bytes.
void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.name;
}

// Stands in for the current time so that default dates can be compared. All six components differ
// from one another, so two that were swapped would show.
COleDateTime FixedTime() {
    return COleDateTime(2021, 6, 15, 13, 45, 30);
}

// The defaults, typed from the product's table, each field set here so that nothing comes from
// the record's own initialisers; the dates are the construction time, fixed for the tests.
ExportSettings TypedDefaults() {
    ExportSettings settings;
    settings.commentText = "";
    settings.dataDirectory = "";
    settings.exportFile = "";
    settings.iterations = 0;
    settings.mapFile = {"", "", ""};
    settings.persistenceMinutes = 60;
    settings.rateMinutesPerSecond = 60;
    settings.zoom = 0;
    settings.startTime = FixedTime();
    settings.endTime = FixedTime();
    settings.frameDelay = 100;
    settings.lastFrameDelay = 150;
    settings.ringCount = {0, 0, 0};
    settings.crosshairs = 0;
    settings.labelRings = 0;
    settings.units = 0;
    settings.compact = 0;
    settings.ageClasses = 0;
    settings.statistics = 0;
    settings.activityGraph = 0;
    return settings;
}

// The 37 values a first start writes, in table order: a text, or a number when text is null.
struct StoredValue {
    const char* name;
    const char* text;
    int32_t number;
};
// The numbers from SD to SS and from ED to ES are the components of FixedTime. The last three
// entries belong to the site, which a save of the export settings alone leaves out.
const StoredValue StoredDefaults[] = {
    {"XN", "", 0},         {"CM", "", 0},        {"CH", "FALSE", 0},    {"DD", "", 0},
    {"IT", nullptr, 0},    {"LR", "FALSE", 0},   {"M1", "", 0},         {"M2", "", 0},
    {"M3", "", 0},         {"PB", nullptr, 100}, {"PL", nullptr, 150},  {"PS", nullptr, 60},
    {"RT", nullptr, 60},   {"R1", nullptr, 0},   {"R2", nullptr, 0},    {"R3", nullptr, 0},
    {"ZM", nullptr, 0},    {"UN", nullptr, 0},   {"SD", nullptr, 15},   {"SM", nullptr, 6},
    {"SY", nullptr, 2021}, {"SH", nullptr, 13},  {"SN", nullptr, 45},   {"SS", nullptr, 30},
    {"ED", nullptr, 15},   {"EM", nullptr, 6},   {"EY", nullptr, 2021}, {"EH", nullptr, 13},
    {"EN", nullptr, 45},   {"ES", nullptr, 30},  {"SF", "FALSE", 0},    {"AC", nullptr, 0},
    {"ST", "FALSE", 0},    {"AG", "FALSE", 0},   {"LA", "", 0},         {"LO", "", 0},
    {"MD", "", 0},
};

// Compares field by field, so a failure names the field and the remaining ones are still checked.
// A field added to ExportSettings needs a line here, or a difference in it goes unnoticed.
void ExpectSameSettings(const ExportSettings& actual, const ExportSettings& expected) {
    EXPECT_EQ(actual.commentText, expected.commentText);
    EXPECT_EQ(actual.dataDirectory, expected.dataDirectory);
    EXPECT_EQ(actual.exportFile, expected.exportFile);
    EXPECT_EQ(actual.iterations, expected.iterations);
    EXPECT_EQ(actual.mapFile, expected.mapFile);
    EXPECT_EQ(actual.persistenceMinutes, expected.persistenceMinutes);
    EXPECT_EQ(actual.rateMinutesPerSecond, expected.rateMinutesPerSecond);
    EXPECT_EQ(actual.zoom, expected.zoom);
    EXPECT_EQ(actual.startTime, expected.startTime);
    EXPECT_EQ(actual.endTime, expected.endTime);
    EXPECT_EQ(actual.frameDelay, expected.frameDelay);
    EXPECT_EQ(actual.lastFrameDelay, expected.lastFrameDelay);
    EXPECT_EQ(actual.ringCount, expected.ringCount);
    EXPECT_EQ(actual.crosshairs, expected.crosshairs);
    EXPECT_EQ(actual.labelRings, expected.labelRings);
    EXPECT_EQ(actual.units, expected.units);
    EXPECT_EQ(actual.compact, expected.compact);
    EXPECT_EQ(actual.ageClasses, expected.ageClasses);
    EXPECT_EQ(actual.statistics, expected.statistics);
    EXPECT_EQ(actual.activityGraph, expected.activityGraph);
}

// Holds the key and the messages for one test. Successive Load and Save calls in a test work on
// the same key, as successive runs of the program would.
class SettingsStore : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { key = GetParam().make(); }

    // Starts from a new record each time, with both dates at FixedTime, so the result depends only
    // on what the key holds and a missing date component falls back to a known value.
    ExportSettings Load() {
        ExportSettings settings;
        settings.startTime = FixedTime();
        settings.endTime = FixedTime();
        LoadSettings(settings, key->Session(), messages);
        return settings;
    }
    // A failed save ends up in messages, so a test that expects them to be empty also proves that
    // its saves worked.
    void Save(const ExportSettings& settings) {
        test::ShowFailure(SaveSettings(settings, key->Session()), messages);
    }
    // Writes the six components under the prefix S or E without going through SaveSettings, so
    // that combinations that form no date can be planted too.
    void PutDate(const char* prefix, int day, int month, int year, int hour, int minute,
                 int second) {
        const std::string p(prefix);
        key->PutNumber(p + "D", day);
        key->PutNumber(p + "M", month);
        key->PutNumber(p + "Y", year);
        key->PutNumber(p + "H", hour);
        key->PutNumber(p + "N", minute);
        key->PutNumber(p + "S", second);
    }

    void ExpectStoredDefaults(const std::string& what = "") {
        // The count catches a value stored under a name that the table does not have.
        EXPECT_EQ(key->ValueCount(), 37u) << what;
        for (const StoredValue& value : StoredDefaults) {
            if (value.text != nullptr) {
                // Text returns an optional, and an empty optional equals no text at all, so a
                // missing value cannot pass for a stored empty text.
                EXPECT_EQ(key->Text(value.name), value.text) << value.name << " " << what;
            } else {
                EXPECT_EQ(key->Number(value.name), value.number) << value.name << " " << what;
            }
        }
    }

    std::unique_ptr<KeyUnderTest> key;
    test::RecordingMessages messages;
};

TEST_P(SettingsStore, FirstStartWritesEveryDefault) {
    ExpectSameSettings(Load(), TypedDefaults());
    EXPECT_TRUE(messages.texts.empty());
    ExpectStoredDefaults();
}

TEST_P(SettingsStore, SavedSettingsLoadBackUnchanged) {
    const ExportSettings custom = test::NonDefaultSettings();
    Save(custom);
    // Without a SiteSettings argument the save writes 34 values; the three of the site are added
    // by the next load.
    EXPECT_EQ(key->ValueCount(), 34u);
    EXPECT_EQ(key->Text("CH"), "TRUE");
    EXPECT_EQ(key->Text("SF"), "TRUE");
    EXPECT_EQ(key->Number("IT"), -1);

    ExpectSameSettings(Load(), custom);
    EXPECT_TRUE(messages.texts.empty());
}

// Erasing PB leaves 33 of the 34 saved values. The load puts back PB with its default and adds the
// three site values, which makes 37, while PL keeps the saved 500.
TEST_P(SettingsStore, DeletingOneValueRestoresOnlyThatValue) {
    Save(test::NonDefaultSettings());
    key->Erase("PB");

    ExportSettings expected = test::NonDefaultSettings();
    expected.frameDelay = 100;
    ExpectSameSettings(Load(), expected);
    EXPECT_EQ(key->Number("PB"), 100);
    EXPECT_EQ(key->Number("PL"), 500);
    EXPECT_EQ(key->ValueCount(), 37u);
}

// The first character alone decides: Fnord is off, while lower-case false, an empty text and 0 are
// on.
TEST_P(SettingsStore, FlagIsOffOnlyWhenItsTextStartsWithUpperCaseF) {
    const std::pair<const char*, int32_t> cases[] = {
        {"FALSE", 0}, {"TRUE", 1}, {"false", 1}, {"", 1}, {"F", 0}, {"Fnord", 0}, {"0", 1},
    };
    for (const auto& [text, expected] : cases) {
        key->PutText("CH", text);
        key->PutText("LR", text);
        key->PutText("SF", text);
        const ExportSettings settings = Load();
        EXPECT_EQ(settings.crosshairs, expected) << '"' << text << '"';
        EXPECT_EQ(settings.labelRings, expected) << '"' << text << '"';
        EXPECT_EQ(settings.compact, expected) << '"' << text << '"';
        EXPECT_EQ(key->Text("CH"), text) << "a readable flag is not rewritten";
    }
}

TEST_P(SettingsStore, StoredDatesComeBackAsStored) {
    struct Case {
        int day, month, year, hour, minute, second;
    };
    // The last two rows take the years 0 and 9999, which both form dates; the next test shows that
    // 10000 does not.
    const Case cases[] = {
        {31, 3, 2021, 23, 59, 59},  // a 31st, while the default lies in a 30-day month
        {29, 2, 2000, 0, 0, 0},     // a leap day, loaded in a year that is none
        {1, 1, 0, 0, 0, 0},
        {31, 12, 9999, 23, 59, 59},
    };
    for (const auto& c : cases) {
        PutDate("S", c.day, c.month, c.year, c.hour, c.minute, c.second);
        PutDate("E", c.day, c.month, c.year, c.hour, c.minute, c.second);
        const ExportSettings settings = Load();
        const COleDateTime expected(c.year, c.month, c.day, c.hour, c.minute, c.second);
        // Stops at a table row that is no date itself, since comparing with it would say nothing
        // about loading.
        ASSERT_TRUE(expected.IsValid());
        EXPECT_EQ(settings.startTime, expected) << c.day << "." << c.month << "." << c.year;
        EXPECT_EQ(settings.endTime, expected) << c.day << "." << c.month << "." << c.year;
    }
}

TEST_P(SettingsStore, ComponentsThatFormNoDateGiveAnInvalidDateTime) {
    struct Case {
        const char* what;
        int day, month, year, hour, minute, second;
    };
    const Case cases[] = {
        {"all -1, as saved for an invalid date-time", -1, -1, -1, -1, -1, -1},
        {"31 April", 31, 4, 2021, 12, 0, 0},
        {"29 February of a common year", 29, 2, 2001, 12, 0, 0},
        {"hour 24", 1, 1, 2021, 24, 0, 0},
        {"second 60", 1, 1, 2021, 0, 0, 60},
        {"year 10000", 1, 1, 10000, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Only the start is planted. The end comes from FixedTime, so it must stay valid in each
        // case, which shows that one bad date does not spoil the other.
        PutDate("S", c.day, c.month, c.year, c.hour, c.minute, c.second);
        const ExportSettings settings = Load();
        EXPECT_FALSE(settings.startTime.IsValid()) << c.what;
        EXPECT_TRUE(settings.endTime.IsValid()) << c.what;
        EXPECT_EQ(key->Number("SD"), c.day) << "stored components stay as they are";
    }
}

TEST_P(SettingsStore, InvalidDateTimeIsSavedAsMinusOneAndLoadsInvalid) {
    ExportSettings settings = test::NonDefaultSettings();
    settings.endTime = COleDateTime::Invalid();
    Save(settings);
    // Minus one is no day and no month, so these components cannot be taken for a real date, and
    // the load turns them back into an invalid date-time.
    for (const char* name : {"ED", "EM", "EY", "EH", "EN", "ES"}) {
        EXPECT_EQ(key->Number(name), -1) << name;
    }
    const ExportSettings loaded = Load();
    EXPECT_FALSE(loaded.endTime.IsValid());
    EXPECT_EQ(loaded.startTime, settings.startTime);
}

TEST_P(SettingsStore, MissingDateComponentTakesTheDefaultsAndIsWrittenBack) {
    PutDate("S", 29, 2, 2000, 6, 7, 8);
    // The load fills the gaps with 2021 and 30 from FixedTime, giving 29.2.2021 6:07:30. Although
    // that is no date, the two filled-in components are written back and the stored day 29 stays.
    key->Erase("SY");
    key->Erase("SS");
    const ExportSettings settings = Load();
    // The default (FixedTime) lies in 2021, which has no 29 February.
    EXPECT_FALSE(settings.startTime.IsValid());
    EXPECT_EQ(key->Number("SY"), 2021);
    EXPECT_EQ(key->Number("SS"), 30);
    EXPECT_EQ(key->Number("SD"), 29);
}

// A single unusable value holds up the whole write-back: the load returns the defaults, names the
// value in one message and leaves the key with just that value until a save replaces it.
TEST_P(SettingsStore, AValueOfAnotherTypeKeepsItsDefaultIsNamedEachTimeAndStaysUntilSaved) {
    const struct {
        const char* what;
        const char* name;
        std::optional<std::string> text;  // planted as a text, or else
        int32_t number;                   // as a number
    } cases[] = {
        {"a word where a number belongs", "PB", "TRUE", 0},
        {"a fraction as text where a number belongs", "RT", "10.5", 0},
        {"digits with a blank where a number belongs", "RT", "10 ", 0},
        {"digits beyond 32 bits where a number belongs", "IT", "2147483648", 0},
        {"an empty text where a number belongs", "PB", "", 0},
        {"a word where a date component belongs", "SY", "soon", 0},
        {"a number where a text belongs", "XN", std::nullopt, 42},
        {"a number where a flag belongs", "CH", std::nullopt, 1},
        {"a number where the site belongs", "LA", std::nullopt, 52},
        {"a text longer than the read buffer", "DD", std::string(300, 'd'), 0},
        {"a comment of 100,000 characters", "CM", std::string(100000, 'c'), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new key and empty messages, because the counts below assume one
        // planted value and no earlier message.
        key = GetParam().make();
        messages = {};
        if (c.text) {
            key->PutText(c.name, *c.text);
        } else {
            key->PutNumber(c.name, c.number);
        }
        // Reads the value back as the type it was planted with, which would fail if a load had
        // replaced it with a default of the proper type.
        const auto ExpectPlanted = [&] {
            if (c.text) {
                EXPECT_EQ(key->Text(c.name), *c.text);
            } else {
                EXPECT_EQ(key->Number(c.name), c.number);
            }
        };
        // The second load proves that the message is repeated: there is one after the first load
        // and two after the second.
        for (int load = 1; load <= 2; ++load) {
            ExpectSameSettings(Load(), TypedDefaults());
            // This has to be an ASSERT, since calling back() on an empty vector below would be
            // undefined.
            ASSERT_EQ(messages.texts.size(), static_cast<size_t>(load));
            // The blanks on both sides make the name match only as a word of its own, not as part
            // of a longer one.
            EXPECT_NE(messages.texts.back().find(std::string(" ") + c.name + " "),
                      std::string::npos)
                << messages.texts.back();
            ExpectPlanted();
            EXPECT_EQ(key->ValueCount(), 1u) << "nothing is written while it is there";
        }
        // Saving on purpose replaces it.
        const SiteSettings site;
        // The site is passed along so that LA is replaced as well; a save without it does not
        // write that value, and the number planted there would stay.
        test::ShowFailure(SaveSettings(TypedDefaults(), key->Session(), &site), messages);
        ExpectSameSettings(Load(), TypedDefaults());
        // These are still the two messages from the loop, so neither the save nor the load after
        // it added one.
        EXPECT_EQ(messages.texts.size(), 2u);
    }
}

TEST_P(SettingsStore, ANumberWrittenAsPlainDigitsIsReadAsThatNumber) {
    // A sign and leading zeros are accepted, up to the largest 32-bit number. The test before this
    // one shows the other side: 2147483648 and digits followed by a blank are refused.
    const std::pair<const char*, int32_t> cases[] = {
        {"10", 10}, {"-1", -1}, {"+7", 7}, {"007", 7}, {"2147483647", 2147483647},
    };
    for (const auto& [text, expected] : cases) {
        key = GetParam().make();
        key->PutText("RT", text);
        // A date component follows the same rule for digits stored as text. The other components
        // come from FixedTime, so the start is 15 June 2019, a valid date.
        key->PutText("SY", "2019");
        const ExportSettings settings = Load();
        EXPECT_EQ(settings.rateMinutesPerSecond, expected) << text;
        EXPECT_EQ(settings.startTime.GetYear(), 2019) << text;
        EXPECT_EQ(key->Text("RT"), text) << "a readable value is not rewritten";
    }
    EXPECT_TRUE(messages.texts.empty());
}

// Loading applies no range: zero, negative and extreme 32-bit numbers reach the settings as stored
// and are not corrected in the key.
TEST_P(SettingsStore, NumbersOutsideTheirRangeLoadUnchanged) {
    const std::pair<const char*, int32_t> cases[] = {
        {"PB", 0}, {"PB", -5}, {"ZM", 7}, {"UN", -1}, {"IT", INT32_MIN}, {"R1", INT32_MAX},
    };
    // The key is shared by all rows, so planted values pile up; the second PB row overwrites the
    // first before its own load.
    for (const auto& [name, value] : cases) {
        key->PutNumber(name, value);
        const ExportSettings settings = Load();
        const std::string n(name);
        // Picks the field that the planted name loads into; of the names in the table only R1
        // reaches the last branch.
        const int32_t loaded = n == "PB"   ? settings.frameDelay
                               : n == "ZM" ? settings.zoom
                               : n == "UN" ? settings.units
                               : n == "IT" ? settings.iterations
                                           : settings.ringCount[0];
        EXPECT_EQ(loaded, value) << name;
        EXPECT_EQ(key->Number(name), value) << name;
    }
}

// The limits count bytes: "é" and "ü" take two of them.
TEST_P(SettingsStore, LongestTextsSurviveSaveAndLoad) {
    ExportSettings settings = test::NonDefaultSettings();
    settings.exportFile = "/" + std::string(255, 'x');
    settings.dataDirectory = std::string(256, 'd');
    // The second path has 10 bytes before its filler, as the ü counts twice, and 10 + 246 is 256.
    // The third has 252 digits and two letters of two bytes each, again 256.
    settings.mapFile = {std::string(256, '1'), "/M\xC3\xBCnchen/" + std::string(246, '2'),
                        std::string(252, '3') + "\xC3\xA9\xC3\xA9"};
    // The opening takes 6 bytes, two for each é and one each for the t and the blank, so 249 more
    // make 255, one less than the paths have.
    settings.commentText = "\xC3\xA9t\xC3\xA9 " + std::string(249, 'c');
    // The lengths are checked before saving, since a miscounted text would quietly test something
    // other than the limit.
    ASSERT_EQ(settings.exportFile.size(), 256u);
    ASSERT_EQ(settings.mapFile[1].size(), 256u);
    ASSERT_EQ(settings.mapFile[2].size(), 256u);
    ASSERT_EQ(settings.commentText.size(), 255u);
    Save(settings);
    ExpectSameSettings(Load(), settings);
}

// The site of the maps is kept as typed, and saving the export settings at Exit keeps it.
TEST_P(SettingsStore, TheLastSiteSurvivesExitAndARestart) {
    // The blank before -6.63 has to come back too, which shows that coordinates are kept as text,
    // neither trimmed nor turned into numbers.
    const SiteSettings site{"46.52", " -6.63", "/home/ana/M\xC3\xBCnchen/" + std::string(230, 'm')};
    test::ShowFailure(SaveSiteSettings(site, key->Session()), messages);
    Save(test::NonDefaultSettings());
    ExpectSameSettings(Load(), test::NonDefaultSettings());

    SiteSettings loaded;
    LoadSiteSettings(loaded, key->Session());
    EXPECT_EQ(loaded, site);
    EXPECT_EQ(key->Text("LA"), "46.52");
    // The 34 export values and the 3 of the site are all there, so the load had nothing to add.
    EXPECT_EQ(key->ValueCount(), 37u);
    EXPECT_TRUE(messages.texts.empty());
}

// The parameters hold only factories, because they are built before any test runs; the key itself
// is made in SetUp.
INSTANTIATE_TEST_SUITE_P(
    Backends, SettingsStore,
    ::testing::Values(Backend{"InMemoryKey", [] { return std::make_unique<MemoryKey>(); }},
                      Backend{test::NativeKeyName, [] { return test::MakeNativeKey(); }}),
    [](const ::testing::TestParamInfo<Backend>& testInfo) {
        return std::string(testInfo.param.name);
    });

// Failures of the key itself, which only the in-memory key can stage reliably.
TEST(SettingsStoreFailures, KeyThatCannotBeOpenedGivesTheMessageAndKeepsDefaults) {
    test::MemoryKeyStore store;
    store.failOpen = true;
    test::RecordingMessages messages;
    ExportSettings settings;
    settings.startTime = FixedTime();
    LoadSettings(settings, store, messages);
    EXPECT_EQ(settings.frameDelay, 100);
    EXPECT_EQ(settings.startTime, FixedTime());

    test::ShowFailure(SaveSettings(test::NonDefaultSettings(), store), messages);
    // The save gives up when the key does not open, so not even one write is tried.
    EXPECT_EQ(store.writeCount, 0);
    // One message comes from the load and one from the save, with the same text and kind.
    EXPECT_EQ(messages.texts,
              std::vector<std::string>(2, "An error occured while accessing registry..."));
    EXPECT_EQ(messages.kinds, std::vector<MessageKind>(2, MessageKind::Warning));
}

TEST(SettingsStoreFailures, SaveThatCannotBeKeptGivesTheMessageOnce) {
    // The first round refuses the writes; the second accepts them but fails on closing. Both must
    // give exactly one message, even though a save consists of many writes that could each fail.
    for (const bool failWrites : {true, false}) {
        test::MemoryKeyStore store;
        store.failWrites = failWrites;
        store.failClose = !failWrites;
        test::RecordingMessages messages;
        test::ShowFailure(SaveSettings(test::NonDefaultSettings(), store), messages);
        ASSERT_EQ(messages.texts.size(), 1u) << "failing writes: " << failWrites;
        EXPECT_EQ(messages.texts[0], "An error occured while accessing registry...");
    }
}

// A stored value the load could not use is the user's: a save keeps it aside first.
TEST(SettingsStoreFailures, ASaveKeepsACopyOfValuesOfAnotherTypeBeforeReplacingThem) {
    // Where the copy can be made, it holds both values with their old types and the key gets the
    // new settings. Where it cannot, the save stops before its first write, so RT keeps its type
    // and the message gives the reason.
    for (const bool failCopy : {false, true}) {
        SCOPED_TRACE(failCopy ? "no copy possible" : "copy kept");
        test::MemoryKeyStore store;
        store.PutValue("RT", ValueType::Other, {});
        store.PutValue("PB", ValueType::Text, {'f', 'a', 's', 't', 0});
        store.failCopy = failCopy;
        test::RecordingMessages messages;
        test::ShowFailure(SaveSettings(test::NonDefaultSettings(), store), messages);
        if (failCopy) {
            EXPECT_EQ(store.writeCount, 0);
            ASSERT_EQ(messages.texts.size(), 1u);
            EXPECT_NE(messages.texts[0].find("no room for a copy"), std::string::npos);
            EXPECT_EQ(store.Values().at("RT").type, ValueType::Other);
        } else {
            ASSERT_EQ(store.keptCopies.size(), 1u);
            EXPECT_EQ(store.keptCopies[0].at("RT").type, ValueType::Other);
            EXPECT_EQ(store.keptCopies[0].at("PB").type, ValueType::Text);
            EXPECT_EQ(store.NumberOf("RT"), test::NonDefaultSettings().rateMinutesPerSecond);
            EXPECT_TRUE(messages.texts.empty());
        }
    }
}

TEST(SettingsStoreFailures, ALoadThatCouldNotOpenTheKeySaysSo) {
    test::MemoryKeyStore store;
    test::RecordingMessages messages;
    ExportSettings settings;
    // The key is still empty here, and missing values are no failure, so the outcome is Read.
    EXPECT_EQ(LoadSettings(settings, store, messages), LoadOutcome::Read);
    store.failOpen = true;
    EXPECT_EQ(LoadSettings(settings, store, messages), LoadOutcome::NotRead);
}

// Making maps is no saving on purpose: a key that could not be read is left for Exit to replace.
TEST(SettingsStoreFailures, TheSiteIsNotWrittenIntoAKeyThatCouldNotBeRead) {
    test::MemoryKeyStore store;
    // With damage set, the site save ends without a write and without a message.
    store.damage = "The settings file cannot be read.";
    test::RecordingMessages messages;
    test::ShowFailure(SaveSiteSettings(SiteSettings{"1", "2", "/maps"}, store), messages);
    EXPECT_EQ(store.writeCount, 0);
    EXPECT_TRUE(messages.texts.empty());

    // Once the damage is cleared, the same call does try to write and reports the failure, so the
    // silence before came from the damage.
    store.damage.clear();
    store.failWrites = true;
    test::ShowFailure(SaveSiteSettings(SiteSettings{"1", "2", "/maps"}, store), messages);
    EXPECT_EQ(messages.texts, std::vector<std::string>{RegistryFailureMessage});
}

TEST(SettingsStoreFailures, WriteBackThatFailsAtLoadIsNotReported) {
    test::MemoryKeyStore store;
    store.failWrites = true;
    test::RecordingMessages messages;
    ExportSettings settings;
    LoadSettings(settings, store, messages);
    // All 37 missing values are tried, so one failed write does not end the write-back. The loaded
    // defaults remain usable, and the user is told nothing.
    EXPECT_EQ(store.writeCount, 37);
    EXPECT_TRUE(messages.texts.empty());
}

}  // namespace
}  // namespace glint
