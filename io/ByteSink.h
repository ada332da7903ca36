// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "io/Status.h"

namespace glint {

// Where a GIF stream goes. A sink keeps its first failure and reports it when asked, so
// writers need not test every write.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Write(const uint8_t* data, size_t size) = 0;
    void Put(uint8_t byte) { Write(&byte, 1); }
    void Write(const std::vector<uint8_t>& bytes) { Write(bytes.data(), bytes.size()); }
    // Success while every write succeeded; otherwise the first failure.
    [[nodiscard]] virtual Status WriteStatus() const { return {}; }
};

// Writes to an open stdio stream that it does not own (standard output).
class StreamSink : public ByteSink {
public:
    explicit StreamSink(std::FILE* file) : stream(file) {}
    void Write(const uint8_t* data, size_t size) override;
    // Flushes the stream; a failure is also kept as the error.
    Status Flush();
    [[nodiscard]] Status WriteStatus() const override {
        return error.empty() ? Status() : Failure(error);
    }
    // Bytes handed to the stream so far.
    [[nodiscard]] uint64_t Written() const { return written; }

private:
    std::FILE* stream;
    std::string error;
    uint64_t written = 0;
};

}  // namespace glint
