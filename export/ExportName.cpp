// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ExportName.h"

namespace glint {

std::string CompleteExportName(const std::string& exportFile) {
    for (auto c = exportFile.rbegin(); c != exportFile.rend(); ++c) {
        if (*c == '.') {
            return exportFile;
        }
        if (*c == '/' || *c == '\\') {
            break;
        }
    }
    return exportFile + ".gif";
}

}  // namespace glint
