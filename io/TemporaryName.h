// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <random>
#include <string>
#include <string_view>

namespace glint {

// ".out.gif.kN3dKj.glintreel-partial" for "out.gif": hidden, in the target's folder (the part
// of `targetPath` up to its last separator), and plainly ours when a killed export leaves it.
// A long target name is shortened in it, so that it fits wherever the target's name fits.
std::string TemporaryNameFor(const std::string& targetPath, std::string_view separators,
                             std::mt19937& random);

// Whether `entryName`, a name in the target's folder, is one TemporaryNameFor gives for a
// target named `targetName` (the last part of its path).
bool IsTemporaryNameOf(std::string_view entryName, std::string_view targetName);

}  // namespace glint
