// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsStore.h"

#include <array>
#include <cstring>
#include <limits>
#include <vector>

#include "io/LittleEndian.h"
#include "text/ParseInteger.h"

namespace glint {
namespace {

// Room for a path of 256 characters and its terminator: the dialog accepts that many.
constexpr size_t TextBufferSize = 257;
constexpr size_t NumberSize = 4;
constexpr const char* TrueText = "TRUE";
constexpr const char* FalseText = "FALSE";

// Day, month, year, hour, minute, second.
using DateNames = std::array<const char*, 6>;
constexpr DateNames StartTimeNames = {"SD", "SM", "SY", "SH", "SN", "SS"};
constexpr DateNames EndTimeNames = {"ED", "EM", "EY", "EH", "EN", "ES"};

// Every stored value in the order both operations handle them. `Settings` is const for saving.
template <typename Settings, typename Visitor>
void VisitStoredValues(Settings& settings, Visitor& visitor) {
    visitor.Text("XN", settings.exportFile);
    visitor.Text("CM", settings.commentText);
    visitor.Flag("CH", settings.crosshairs);
    visitor.Text("DD", settings.dataDirectory);
    visitor.Number("IT", settings.iterations);
    visitor.Flag("LR", settings.labelRings);
    visitor.Text("M1", settings.mapFile[0]);
    visitor.Text("M2", settings.mapFile[1]);
    visitor.Text("M3", settings.mapFile[2]);
    visitor.Number("PB", settings.frameDelay);
    visitor.Number("PL", settings.lastFrameDelay);
    visitor.Number("PS", settings.persistenceMinutes);
    visitor.Number("RT", settings.rateMinutesPerSecond);
    visitor.Number("R1", settings.ringCount[0]);
    visitor.Number("R2", settings.ringCount[1]);
    visitor.Number("R3", settings.ringCount[2]);
    visitor.Number("ZM", settings.zoom);
    visitor.Number("UN", settings.units);
    visitor.DateTime(StartTimeNames, settings.startTime);
    visitor.DateTime(EndTimeNames, settings.endTime);
    visitor.Flag("SF", settings.compact);
    visitor.Number("AC", settings.ageClasses);
    visitor.Flag("ST", settings.statistics);
    visitor.Flag("AG", settings.activityGraph);
}

template <typename Site, typename Visitor>
void VisitSiteValues(Site& site, Visitor& visitor) {
    visitor.Text("LA", site.latitude);
    visitor.Text("LO", site.longitude);
    visitor.Text("MD", site.folder);
}

std::array<int32_t, 6> SplitDateTime(const COleDateTime& time) {
    // The getters give -1 for an invalid date-time, which is what gets stored.
    return {time.GetDay(),  time.GetMonth(),  time.GetYear(),
            time.GetHour(), time.GetMinute(), time.GetSecond()};
}

const char* FlagText(int32_t flag) {
    return flag != 0 ? TrueText : FalseText;
}

// Whether LoadSettings writes the defaults of missing values back into the key.
enum class WriteBack { Missing, Nothing };

// A text whose zero byte ends it: one with a zero byte inside would be read cut short, and
// saved so, losing the rest.
bool IsWholeText(const uint8_t* data, const ValueInfo& info) {
    return info.type == ValueType::Text && info.size > 0 &&
           strnlen(reinterpret_cast<const char*>(data), info.size) == info.size - 1;
}

// A number written as a text of plain meaning ("10", "-1") is read as that number.
std::optional<int32_t> NumberInText(const uint8_t* data, size_t size) {
    const auto* text = reinterpret_cast<const char*>(data);
    const auto number = ParseInteger(std::string_view(text, strnlen(text, size)));
    if (!number || *number < std::numeric_limits<int32_t>::min() ||
        *number > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(*number);
}

// Reads the values a visit names into the fields. A value that is missing takes the field's
// default (written back when asked); one that is there but cannot be used (another type, a text
// too long) keeps the default too, is named in Unusable() and is never written over here.
class Loader {
public:
    Loader(SettingsKeyStore& keyStore, WriteBack writeBack)
        : store(keyStore), writeMissing(writeBack == WriteBack::Missing) {}

    void Text(const char* name, std::string& field) {
        std::array<uint8_t, TextBufferSize> buffer{};
        const auto info = store.QueryValue(name, buffer.data(), buffer.size());
        if (!info || !IsWholeText(buffer.data(), *info)) {
            PutText(name, field);
            return;
        }
        field.assign(reinterpret_cast<const char*>(buffer.data()), info->size - 1);
    }

    // Off only when the text starts with an upper-case F: "false" and "" both mean on.
    void Flag(const char* name, int32_t& field) {
        std::array<uint8_t, TextBufferSize> buffer{};
        const auto info = store.QueryValue(name, buffer.data(), buffer.size());
        if (!info || !IsWholeText(buffer.data(), *info)) {
            PutText(name, FlagText(field));
            return;
        }
        field = info->size > 0 && buffer[0] == 'F' ? 0 : 1;
    }

    void Number(const char* name, int32_t& field) {
        if (const auto value = Query(name)) {
            field = *value;
        } else {
            PutNumber(name, field);
        }
    }

    // A missing component takes the current one; the six are then checked together.
    void DateTime(const DateNames& names, COleDateTime& field) {
        auto components = SplitDateTime(field);
        for (size_t i = 0; i < names.size(); ++i) {
            if (const auto value = Query(names[i])) {
                components[i] = *value;
            } else {
                PutNumber(names[i], components[i]);
            }
        }
        const auto [day, month, year, hour, minute, second] = components;
        field = COleDateTime(year, month, day, hour, minute, second);
    }

    // The names of values that are stored but could not be used, in visiting order.
    const std::vector<std::string>& Unusable() const { return unusable; }

private:
    // A write-back that fails loses nothing: the defaults are written again next time.
    void PutText(const char* name, const std::string& text) {
        if (store.HasValue(name)) {
            unusable.emplace_back(name);
        } else if (writeMissing) {
            (void)store.SetTextValue(name, text);
        }
    }
    void PutNumber(const char* name, int32_t number) {
        if (store.HasValue(name)) {
            unusable.emplace_back(name);
        } else if (writeMissing) {
            (void)store.SetNumberValue(name, number);
        }
    }

    std::optional<int32_t> Query(const char* name) {
        std::array<uint8_t, TextBufferSize> bytes{};
        const auto info = store.QueryValue(name, bytes.data(), bytes.size());
        if (info && info->type == ValueType::Text) {
            return IsWholeText(bytes.data(), *info) ? NumberInText(bytes.data(), info->size)
                                                    : std::nullopt;
        }
        if (!info || info->type != ValueType::Number || info->size != NumberSize) {
            return std::nullopt;
        }
        return static_cast<int32_t>(ReadLittleEndian(bytes.data(), NumberSize));
    }

    SettingsKeyStore& store;
    bool writeMissing;
    std::vector<std::string> unusable;
};

class Saver {
public:
    explicit Saver(SettingsKeyStore& keyStore) : store(keyStore) {}

    void Text(const char* name, const std::string& field) { Keep(store.SetTextValue(name, field)); }
    void Flag(const char* name, int32_t field) { Keep(store.SetTextValue(name, FlagText(field))); }
    void Number(const char* name, int32_t field) { Keep(store.SetNumberValue(name, field)); }
    void DateTime(const DateNames& names, const COleDateTime& field) {
        const auto components = SplitDateTime(field);
        for (size_t i = 0; i < names.size(); ++i) {
            Keep(store.SetNumberValue(names[i], components[i]));
        }
    }

    // The first value that could not be written, if any.
    const Status& Written() const { return written; }

private:
    void Keep(Status status) {
        if (written.Ok()) {
            written = std::move(status);
        }
    }

    SettingsKeyStore& store;
    Status written;
};

// Whether saving replaces a key that could not be read (its copy is kept by the store).
enum class DamagedKey { Replace, Keep };

// The names of stored values that a load could not use, read without writing anything.
std::vector<std::string> FindUnusableValues(SettingsKeyStore& store) {
    ExportSettings settings;
    SiteSettings site;
    Loader loader(store, WriteBack::Nothing);
    VisitStoredValues(settings, loader);
    VisitSiteValues(site, loader);
    return loader.Unusable();
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

// The store's own failure message, with the reason on a second line when the store knows it.
Status StoreFailure(const Status& failure) {
    const std::string& reason = failure.Message();
    return Failure(reason.empty() ? std::string(RegistryFailureMessage)
                                  : std::string(RegistryFailureMessage) + "\n" + reason);
}

// Opens the key, writes what `visit` gives the saver and closes it.
template <typename Visit>
Status SaveValues(SettingsKeyStore& store, DamagedKey damaged, Visit visit) {
    const Expected<OpenedKey> opened = store.OpenKey();
    if (!opened.Ok()) {
        return StoreFailure(opened.Error());
    }
    if (damaged == DamagedKey::Keep && !opened->damage.empty()) {
        (void)store.CloseKey();
        return {};
    }
    // Values the program could not use are the user's all the same: kept aside before a save
    // replaces them, or not replaced at all.
    if (!FindUnusableValues(store).empty()) {
        if (const auto copy = store.KeepCopy(); !copy.Ok()) {
            (void)store.CloseKey();
            return StoreFailure(
                Failure("The settings were not saved: values this program "
                        "cannot read could not be kept aside first (" +
                        copy.Message() + ")."));
        }
    }
    Saver saver(store);
    visit(saver);
    // A failure to keep the values explains more than a value that was refused before it.
    if (const Status closed = store.CloseKey(); !closed.Ok()) {
        return StoreFailure(closed);
    }
    return saver.Written().Ok() ? Status() : StoreFailure(saver.Written());
}

// Warns of stored values that cannot be used, each time they are read, and says where the key
// is kept as it was.
void ShowUnusableValues(const std::vector<std::string>& names, SettingsKeyStore& store,
                        MessageSink& messages) {
    std::string text = "The stored settings " + JoinNames(names) +
                       " have a type or a length this program cannot use, so their built-in "
                       "values are used; the stored values stay as they are until settings are "
                       "saved. ";
    const auto copy = store.KeepCopy();
    if (!copy.Ok()) {
        text +=
            "No copy of them could be kept (" + copy.Message() + "), so saving leaves them alone.";
    } else if (!copy->empty()) {
        text += "A copy of them is kept as " + *copy + ".";
    }
    messages.ShowMessage(text, MessageKind::Warning);
}

}  // namespace

LoadOutcome LoadSettings(ExportSettings& settings, SettingsKeyStore& store, MessageSink& messages) {
    const Expected<OpenedKey> opened = store.OpenKey();
    if (!opened.Ok()) {
        messages.ShowMessage(StoreFailure(opened.Error()).Message(), MessageKind::Warning);
        return LoadOutcome::NotRead;
    }
    // Defaults are never written over values that could not be read; saving replaces them.
    const std::string& damage = opened->damage;
    if (!damage.empty()) {
        messages.ShowMessage(damage, MessageKind::Warning);
    }
    // A key holding values that cannot be used stays exactly as it is, so that the copy kept of
    // it at each load is the same one.
    const bool usable = damage.empty() && FindUnusableValues(store).empty();
    Loader loader(store, usable ? WriteBack::Missing : WriteBack::Nothing);
    VisitStoredValues(settings, loader);
    SiteSettings site;
    VisitSiteValues(site, loader);
    if (!loader.Unusable().empty()) {
        ShowUnusableValues(loader.Unusable(), store, messages);
    }
    (void)store.CloseKey();
    return LoadOutcome::Read;
}

void LoadSiteSettings(SiteSettings& site, SettingsKeyStore& store) {
    if (!store.OpenKey().Ok()) {
        return;
    }
    Loader loader(store, WriteBack::Nothing);
    VisitSiteValues(site, loader);
    (void)store.CloseKey();
}

Status SaveSettings(const ExportSettings& settings, SettingsKeyStore& store,
                    const SiteSettings* site) {
    return SaveValues(store, DamagedKey::Replace, [&settings, site](Saver& saver) {
        VisitStoredValues(settings, saver);
        if (site != nullptr) {
            VisitSiteValues(*site, saver);
        }
    });
}

Status SaveSiteSettings(const SiteSettings& site, SettingsKeyStore& store) {
    return SaveValues(store, DamagedKey::Keep,
                      [&site](Saver& saver) { VisitSiteValues(site, saver); });
}

}  // namespace glint
