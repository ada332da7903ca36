// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// For the fuzzers' own checks over whole canvases: tracing their comparisons would cost most
// of each run and guide the fuzzer nowhere.
#define GLINT_FUZZ_CHECK __attribute__((no_sanitize("coverage")))

namespace glint::fuzz {

// Takes control values off the front of a fuzz input; what is left is the payload. Reading past
// the end gives zeros, so every input is usable.
class FuzzInput {
public:
    FuzzInput(const uint8_t* bytes, size_t length) : data(bytes), size(length) {}

    uint8_t TakeByte();
    uint16_t TakeUint16();  // little-endian
    // The rest of the input, consumed.
    std::string TakeRest();

private:
    const uint8_t* data;
    size_t size;
};

// A folder of this process, made on first use and removed at exit: the code under test reads
// files by path.
const std::string& ProcessFolder();

// Replaces the file at `path` with `bytes`; aborts when that fails, since nothing could be tested.
void WriteWholeFile(const std::string& path, const std::string& bytes);

// Ends the run with `what` when a property of the code under test does not hold: libFuzzer keeps
// the input as a crash.
void Require(bool holds, const char* what);

}  // namespace glint::fuzz
