// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TempDir.h"

#include <filesystem>
#include <random>
#include <stdexcept>

namespace glint::test {
namespace {

constexpr int Attempts = 100;

}  // namespace

TempDir::TempDir() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const auto candidate = base / ("glintreel-test-" + std::to_string(random()));
        // Fails when the name is taken, so no other process shares the folder.
        if (std::filesystem::create_directory(candidate)) {
            path = Utf8String(candidate);
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Restore rights that a test may have taken away, so everything can be removed.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path, ignored);
}

}  // namespace glint::test
