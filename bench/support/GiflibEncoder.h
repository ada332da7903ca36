// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace glint::bench {

// Encodes frames of 640 x 480 row-order indices with giflib (EGifPutLine), into memory.
class GiflibEncoder {
public:
    GiflibEncoder();
    ~GiflibEncoder();
    GiflibEncoder(const GiflibEncoder&) = delete;
    GiflibEncoder& operator=(const GiflibEncoder&) = delete;

    // One image: descriptor and compressed data. Returns false when giflib fails.
    bool EncodeFrame(const uint8_t* indices);
    size_t BytesWritten() const { return bytes.size(); }
    // Starts a new file (the old one is dropped).
    void Restart();

private:
    void Open();
    void Close();
    void* gif = nullptr;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> line;
};

// Every frame of a GIF file as 640 x 480 row-order indices, decoded by giflib.
std::vector<std::vector<uint8_t>> DecodeFrames(const std::vector<uint8_t>& file);

}  // namespace glint::bench
