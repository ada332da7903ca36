// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace glint {

// Reads an optional sign ('+' or '-') and at least one decimal digit, nothing else: no blanks,
// no other characters. Values beyond 64 bits saturate; leading zeros and a signed zero are
// read as written. The front ends add their own rules around it (blanks, lengths).
std::optional<int64_t> ParseInteger(std::string_view text);

}  // namespace glint
