// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "keystore/JsonFileKeyStore.h"
#include "tests/keystore/NativeKey.h"
#include "tests/support/TempDir.h"

namespace glint::test {
namespace {

// Gives the shared key store tests a JSON file in a temporary folder as their key. Sessions go
// through the store under test, while the other methods read or rewrite the file directly with the
// JSON library, so that a fault in the store cannot hide itself. Direct edits take no lock and
// rewrite the whole file, so they belong between sessions.
class FileKey : public KeyUnderTest {
public:
    SettingsKeyStore& Session() override {
        // The earlier store is destroyed here, so a reference from a previous call must no longer
        // be used.
        store = std::make_unique<JsonFileKeyStore>(path);
        return *store;
    }
    void PutText(const std::string& name, const std::string& text) override {
        Edit([&](nlohmann::json& key) { key[name] = text; });
    }
    void PutNumber(const std::string& name, int32_t value) override {
        Edit([&](nlohmann::json& key) { key[name] = value; });
    }
    void Erase(const std::string& name) override {
        Edit([&](nlohmann::json& key) { key.erase(name); });
    }
    std::optional<std::string> Text(const std::string& name) override {
        const auto key = Read();
        if (!key.contains(name) || !key[name].is_string()) {
            return std::nullopt;
        }
        return key[name].get<std::string>();
    }
    std::optional<int32_t> Number(const std::string& name) override {
        const auto key = Read();
        if (!key.contains(name) || !key[name].is_number_integer()) {
            return std::nullopt;
        }
        return key[name].get<int32_t>();
    }
    size_t ValueCount() override { return Read().size(); }
    bool Exists() override { return std::filesystem::exists(path); }

private:
    nlohmann::json Read() {
        std::ifstream in(path);
        if (!in) {
            // A missing file counts as an empty key, so values can be planted before the first
            // session.
            return nlohmann::json::object();
        }
        return nlohmann::json::parse(in);
    }
    void Edit(const std::function<void(nlohmann::json&)>& change) {
        auto key = Read();
        change(key);
        // The temporary stream closes at the end of this statement, so the next read sees the
        // whole text.
        std::ofstream(path) << key.dump(4);
    }

    // Destruction runs in reverse order: the store goes first and the folder last.
    TempDir dir;
    std::string path = dir.File("Glintreel_tpdata.json");
    std::unique_ptr<JsonFileKeyStore> store;
};

}  // namespace

const char* const NativeKeyName = "JsonFile";

std::unique_ptr<KeyUnderTest> MakeNativeKey() {
    return std::make_unique<FileKey>();
}

}  // namespace glint::test
