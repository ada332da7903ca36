// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

#include "exportsettings/ExportSettings.h"

namespace glint {

enum class ExportWarningKind {
    NoDailyFile,       // no daily file for any day of the period
    UselessDailyFile,  // a folder, a named pipe or an empty file where a daily file should be
    NoFrame,           // the end lies before the start
    MapUnusable,       // the map of the chosen range cannot be imported: the import's refusal
    MapFixedColours,   // the map of the chosen range uses colours 13-15
    ShortFramePause,   // a pause browsers would show longer
};

struct ExportWarning {
    ExportWarningKind kind;
    std::string text;  // a sentence or two for the user
};

// What makes an export of `settings` run but come out useless or unlike what the user
// expects. Reads the data folder's file list and the map of the chosen range; never fails.
std::vector<ExportWarning> CheckExportSettings(const ExportSettings& settings);

}  // namespace glint
