// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace glint::fuzz {
namespace {

// Supplies the fuzzers with input bytes, files on disk and a way to stop. FuzzInput moves its
// pointer and remaining size together, so no byte is handed out twice. ProcessFolder registers
// this function on its first call, so the folder goes at a normal exit; the abort in Require runs
// no exit handlers and leaves it behind.
void RemoveProcessFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(ProcessFolder(), ignored);
}

}  // namespace

uint8_t FuzzInput::TakeByte() {
    if (size == 0) {
        return 0;
    }
    const uint8_t value = *data;
    ++data;
    --size;
    return value;
}

uint16_t FuzzInput::TakeUint16() {
    // Taken in its own statement because the operands of | have no fixed order; bytes 0x34, 0x12
    // give 0x1234.
    const uint8_t low = TakeByte();
    return static_cast<uint16_t>(low | TakeByte() << 8);
}

std::string FuzzInput::TakeRest() {
    std::string rest(reinterpret_cast<const char*>(data), size);
    data += size;
    size = 0;
    return rest;
}

const std::string& ProcessFolder() {
    // Never destroyed: the exit handler that removes the folder still needs its name.
    static const std::string* const folder = [] {
        // mkdtemp writes the chosen name over the X's, so the text must be modifiable.
        auto* pattern = new std::string(
            (std::filesystem::temp_directory_path() / "glint-fuzz-XXXXXX").string());
        Require(mkdtemp(pattern->data()) != nullptr, "cannot make the process folder");
        std::atexit(RemoveProcessFolder);
        return pattern;
    }();
    return *folder;
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error still reaches the check below.
    out.close();
    Require(out.good(), "cannot write the input file");
}

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "property violated: %s\n", what);
        std::abort();
    }
}

}  // namespace glint::fuzz
