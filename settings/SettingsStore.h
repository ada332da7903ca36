// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "exportsettings/ExportSettings.h"
#include "io/Status.h"
#include "keystore/SettingsKeyStore.h"
#include "reporting/MessageSink.h"

namespace glint {

// Shown when the key cannot be opened, or when saved settings could not be kept.
inline constexpr const char* RegistryFailureMessage =
    "An error occured while accessing registry...";

// The last site of "Make maps for my site", as typed, kept in the same key as the export
// settings. An empty folder stands for the standard folder of maps.
struct SiteSettings {
    std::string latitude;
    std::string longitude;
    std::string folder;

    bool operator==(const SiteSettings&) const = default;
};

// Whether a load read the stored values, or had to stand in the defaults for a key it could not
// open (a save must then not replace the stored values with them).
enum class LoadOutcome { Read, NotRead };

// Replaces the defaults in `settings` by the stored values and writes back every value that is
// missing, the site's included, so the key then holds all 37. A number stored as a text of
// plain meaning ("10") is read as that number. A value of another type, or a text longer than
// 256 bytes, keeps its default and is never written over: each load warns of it, has the
// store keep a copy of the key and writes nothing back. Failure to open: the message, defaults,
// NotRead.
LoadOutcome LoadSettings(ExportSettings& settings, SettingsKeyStore& store, MessageSink& messages);

// Writes the 34 values of the export settings (31 and the three extras); an invalid date-time is
// stored as -1 in each of its six components. Values stored in a form the load could not use are
// first kept in a copy (no copy: nothing is saved). Fails when the key cannot be opened or written,
// with RegistryFailureMessage and the store's reason on a second line. With `site`, its three
// values are written in the same session: saving on purpose also keeps a site that could not be
// stored before (into a key that could not be read).
[[nodiscard]] Status SaveSettings(const ExportSettings& settings, SettingsKeyStore& store,
                                  const SiteSettings* site = nullptr);

// Replaces `site` by the stored site where it is stored. Says nothing: LoadSettings has told
// of a key that cannot be opened or read.
void LoadSiteSettings(SiteSettings& site, SettingsKeyStore& store);

// Writes the site's three values, unless the key could not be read: the user's settings are
// replaced only by saving on purpose. Fails as SaveSettings does.
[[nodiscard]] Status SaveSiteSettings(const SiteSettings& site, SettingsKeyStore& store);

}  // namespace glint
