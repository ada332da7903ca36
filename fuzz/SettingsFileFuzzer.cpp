// SPDX-License-Identifier: GPL-3.0-or-later
// Settings files of any content: loading never fails loudly, leaves a complete valid file
// behind unless it holds values it cannot use (keeping such a file, and an unreadable one, as
// ".bad"), and what it loads survives a save and a reload.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "exportsettings/ExportSettings.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SettingsFileModel.h"
#include "keystore/JsonFileKeyStore.h"
#include "keystore/UserSettings.h"
#include "reporting/MessageSink.h"
#include "settings/SettingsStore.h"

namespace {

using namespace glint;
using glint::fuzz::Require;

constexpr const char* TextNames[] = {"XN", "CM", "CH", "DD", "LR", "M1",
                                     "M2", "M3", "LA", "LO", "MD"};
constexpr const char* NumberNames[] = {"IT", "PB", "PL", "PS", "RT", "R1", "R2", "R3",
                                       "ZM", "UN", "SD", "SM", "SY", "SH", "SN", "SS",
                                       "ED", "EM", "EY", "EH", "EN", "ES"};

class CountingMessages : public MessageSink {
public:
    void ShowMessage(const std::string&, MessageKind) override { ++count; }
    int count = 0;
};

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool SameTime(const COleDateTime& a, const COleDateTime& b) {
    return a.IsValid() == b.IsValid() && (!a.IsValid() || a.GetOleDate() == b.GetOleDate());
}

bool SameSettings(const ExportSettings& a, const ExportSettings& b) {
    return a.commentText == b.commentText && a.dataDirectory == b.dataDirectory &&
           a.exportFile == b.exportFile && a.iterations == b.iterations && a.mapFile == b.mapFile &&
           a.persistenceMinutes == b.persistenceMinutes &&
           a.rateMinutesPerSecond == b.rateMinutesPerSecond && a.zoom == b.zoom &&
           SameTime(a.startTime, b.startTime) && SameTime(a.endTime, b.endTime) &&
           a.frameDelay == b.frameDelay && a.lastFrameDelay == b.lastFrameDelay &&
           a.ringCount == b.ringCount && a.crosshairs == b.crosshairs &&
           a.labelRings == b.labelRings && a.units == b.units;
}

// Only a file that is unreadable or holds values that cannot be used is reported, once per load.
ExportSettings Load(const std::string& path, bool unreadable = false) {
    ExportSettings settings;
    JsonFileKeyStore store(path);
    CountingMessages messages;
    LoadSettings(settings, store, messages);
    Require(messages.count == (unreadable ? 1 : 0),
            "loading showed a message for a readable file, or none for an unreadable one");
    return settings;
}

void RequireCompleteKey(const std::string& bytes) {
    const auto key = nlohmann::ordered_json::parse(bytes, nullptr, false);
    Require(!key.is_discarded() && key.is_object(), "the rewritten settings file is not an object");
    for (const char* name : TextNames) {
        Require(key.contains(name) && key[name].is_string(), "a text value is missing");
    }
    for (const char* name : NumberNames) {
        Require(key.contains(name) && (key[name].is_number_integer() || key[name].is_string()),
                "a number value is missing");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string folder = glint::fuzz::ProcessFolder() + "/config";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + SettingsKeyName + ".json";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    glint::fuzz::WriteWholeFile(path, bytes);

    const fuzz::SettingsFileModel model = fuzz::ModelSettingsFile(bytes);
    const bool lossy = model.unreadable || !model.unusable.empty();
    const ExportSettings loaded = Load(path, lossy);
    Require(std::filesystem::exists(path + ".bad") == lossy,
            "an unreadable file was not kept, or a readable one was");
    if (lossy) {
        Require(ReadWholeFile(path + ".bad") == bytes, "the kept copy differs from the file");
        Require(ReadWholeFile(path) == bytes, "loading wrote over an unreadable file");
        // Saving on purpose replaces it, the site's values with it; the copy stays.
        JsonFileKeyStore store(path);
        const SiteSettings site;
        Require(SaveSettings(loaded, store, &site).Ok(), "saving over an unreadable file failed");
        Require(ReadWholeFile(path + ".bad") == bytes, "saving changed the kept copy");
        Require(SameSettings(Load(path), loaded), "a load after saving gives other settings");
    }
    const std::string rewritten = ReadWholeFile(path);
    RequireCompleteKey(rewritten);

    // Nothing is missing any more: a second start reads the same and writes nothing.
    Require(SameSettings(Load(path), loaded), "a second load gives other settings");
    Require(ReadWholeFile(path) == rewritten, "a second load changed a complete file");

    // What was loaded is what an exit stores and the next start reads.
    {
        JsonFileKeyStore store(path);
        Require(SaveSettings(loaded, store).Ok(), "saving loaded settings failed");
    }
    Require(SameSettings(Load(path), loaded), "saved settings load differently");
    return 0;
}
