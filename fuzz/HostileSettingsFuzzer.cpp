// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile settings files built from the input: values of every type, nesting far past the
// bound, texts past the size cap and names given twice. Whatever the file, a plain load and a
// save after it never lose a stored value without a copy of the file kept byte for byte, and
// the file written is never much larger than what it replaced.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "exportsettings/ExportSettings.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SettingsFileModel.h"
#include "keystore/JsonFileKeyStore.h"
#include "reporting/MessageSink.h"
#include "settings/SettingsStore.h"

namespace {

using namespace glint;
using glint::fuzz::Require;
using Json = nlohmann::json;

// Turns the input into the text of one settings file, runs a load and then a save over it, and
// compares what is on disk. ModelSettingsFile judges the same text, and its verdict picks the
// checks. A lossy file must bring one warning naming its unusable values and survive in place or
// as a copy. A usable one must load silently, save, and keep its unknown members.
constexpr const char* UnknownNames[] = {"XX", "window", "history"};
constexpr int MostMembers = 48;
constexpr size_t LargestGrowth = 64 * 1024;  // the 34 values written anew, with room

class RecordedMessages : public MessageSink {
public:
    void ShowMessage(const std::string& text, MessageKind) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lays text names, number names and unknown names end to end and wraps the choice over them, so
// different bytes can give the same name and a file can hold duplicates.
std::string MemberName(uint8_t choice) {
    const size_t known = fuzz::KnownTextNames.size() + fuzz::KnownNumberNames.size();
    const size_t index = choice % (known + std::size(UnknownNames));
    if (index < fuzz::KnownTextNames.size()) {
        return fuzz::KnownTextNames[index];
    }
    if (index < known) {
        return fuzz::KnownNumberNames[index - fuzz::KnownTextNames.size()];
    }
    return UnknownNames[index - known];
}

// Depth 2 with objects gives {"a":{"a":0}}; depth 0 gives a bare 0.
std::string Nested(size_t depth, bool objects) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) {
        text += objects ? "{\"a\":" : "[";
    }
    text += "0";
    text += std::string(depth, objects ? '}' : ']');
    return text;
}

// One value's JSON text, of a type the input picks.
std::string MemberValue(fuzz::FuzzInput& input) {
    const uint8_t type = input.TakeByte();
    const uint16_t amount = input.TakeUint16();
    switch (type % 12) {
        case 0:
            return Json(std::string(amount % 300, static_cast<char>('a' + type % 26))).dump();
        case 1:
            return std::to_string(static_cast<int16_t>(amount));
        case 2:
            // An amount of 1 gives 1000000000000, past 32 bits; an amount of 0 gives a run of
            // zeros, which JSON does not allow as a number.
            return std::to_string(amount) + "000000000000";
        case 3:
            return std::to_string(amount) + ".5";
        case 4:
            return type & 0x80 ? "true" : "false";
        case 5:
            return "null";
        case 6:
            return Nested(amount % 200, true);
        case 7:
            // Up to 131070 levels, against at most 199 in the case above; the top bit of the type
            // picks objects over arrays.
            return Nested(static_cast<size_t>(amount) * 2, type & 0x80);
        case 8:
            return Json(std::string(static_cast<size_t>(amount) * 20, 'c')).dump();
        case 9:
            return "\"" + std::to_string(static_cast<int16_t>(amount)) + "\"";
        case 10:
            return "\"1" + std::string(1, '\0') + "\"";  // never valid: a raw zero byte
        default:
            // The zero is escaped here, so this is valid JSON whose string holds a zero character
            // in the middle.
            return "\"TRUE\\u0000x\"";
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string folder = glint::fuzz::ProcessFolder() + "/hostile";
    // Starts empty so that a copy kept for an earlier input cannot pass for this one's.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/Glintreel_tpdata.json";

    fuzz::FuzzInput input(data, size);
    const int members = input.TakeByte() % MostMembers;
    std::string file = "{";
    for (int i = 0; i < members; ++i) {
        file += (i == 0 ? "\n  " : ",\n  ") + Json(MemberName(input.TakeByte())).dump() + ": " +
                MemberValue(input);
    }
    // Leftover input lands after the closing brace, where anything but JSON whitespace makes the
    // whole text invalid.
    file += "\n}" + input.TakeRest();
    fuzz::WriteWholeFile(path, file);
    const fuzz::SettingsFileModel model = fuzz::ModelSettingsFile(file);

    ExportSettings settings;
    RecordedMessages loadMessages;
    {
        // The store is gone before the file is compared, so whatever its destructor does is
        // included.
        JsonFileKeyStore store(path);
        LoadSettings(settings, store, loadMessages);
    }
    const bool lossy = model.unreadable || !model.unusable.empty();
    // One message covers the whole load, however many values were unusable.
    Require(loadMessages.texts.size() == (lossy ? 1u : 0u),
            "a load warned of a usable file, or not of one it could not use");
    if (lossy) {
        Require(ReadWholeFile(path) == file, "a load wrote over values it could not use");
        for (const std::string& name : model.unusable) {
            const std::string& text = loadMessages.texts[0];
            // The space before and the comma or space after keep a longer name that contains this
            // one from counting as a match.
            Require(text.find(" " + name + ",") != std::string::npos ||
                        text.find(" " + name + " ") != std::string::npos,
                    "a value that could not be used is not named");
        }
    }

    Status saving;
    {
        // A new store, so the save shares only the settings and the file with the load.
        JsonFileKeyStore store(path);
        saving = SaveSettings(settings, store);
    }
    // A lossy file may refuse the save; the checks below then still demand that its bytes exist
    // somewhere.
    Require(saving.Ok() || lossy, "saving a usable file failed");
    const std::string saved = ReadWholeFile(path);
    Require(saved.size() <= file.size() + LargestGrowth, "the saved file grew far past the stored");
    if (lossy) {
        bool kept = false;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            // rfind at position 0 matches only a prefix, so any ending after ".bad" is accepted,
            // but the content must equal the original exactly.
            kept = kept || (name.rfind("Glintreel_tpdata.json.bad", 0) == 0 &&
                            ReadWholeFile(entry.path().string()) == file);
        }
        // The second half accepts a save that left the file as it was, where no copy is needed.
        Require(kept || saved == file,
                "values that could not be used were replaced without a copy");
        return 0;
    }
    // Every member the program does not read is still there, with the same value.
    const Json before = Json::parse(file, nullptr, false);
    // With false as the last argument, bad text gives a discarded value instead of an exception,
    // and the next check reports it.
    const Json after = Json::parse(saved, nullptr, false);
    Require(after.is_object(), "the saved file is no JSON object");
    // A name given twice is a single entry here, holding the later value.
    for (const auto& [name, value] : before.items()) {
        const bool known =
            std::count(fuzz::KnownTextNames.begin(), fuzz::KnownTextNames.end(), name) != 0 ||
            std::count(fuzz::KnownNumberNames.begin(), fuzz::KnownNumberNames.end(), name) != 0;
        // Known names are exempt because the save may rewrite them. contains must come first:
        // reading an absent key of a const object is undefined.
        Require(known || (after.contains(name) && after[name] == value),
                "a member the program does not read was changed");
    }
    return 0;
}
