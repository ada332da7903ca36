// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace glint {

// The data folder field's text for a folder the user picked: the folder as it is when daily
// files ("MMDDYY.dat") lie in it or nowhere, with the year marker when they lie only in its
// folders per year (named by four digits), so that the export finds them.
std::string DataFolderText(const std::string& folder);

}  // namespace glint
