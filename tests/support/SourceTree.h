// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <string_view>

namespace glint::test {

// A file of the repository that a test reads, such as a reference image: `relative` is its path
// from the repository root. Found by the root given at build time, so a test runs from any
// folder.
std::filesystem::path SourceFile(std::string_view relative);

}  // namespace glint::test
