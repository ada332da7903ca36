// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "io/ByteSink.h"

namespace glint {

// Collects the stream in memory (tests, benchmarks).
class MemorySink : public ByteSink {
public:
    void Write(const uint8_t* data, size_t size) override {
        bytes.insert(bytes.end(), data, data + size);
    }
    std::vector<uint8_t> bytes;
};

}  // namespace glint
