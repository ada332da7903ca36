// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/SourceTree.h"

namespace glint::test {

// Joins with operator/, so an absolute `relative` would replace the root.
std::filesystem::path SourceFile(std::string_view relative) {
    return std::filesystem::path(GLINT_SOURCE_DIR) / relative;
}

}  // namespace glint::test
