// SPDX-License-Identifier: GPL-3.0-or-later
#include <fstream>
#include <iterator>

#include "io/Utf8Path.h"
#include "tests/support/GifDecoder.h"
#include "tests/support/TempDir.h"

namespace glint::test {

// Reads and writes whole files as raw bytes and converts between UTF-8 strings and filesystem
// paths. The three file functions pass their names through Utf8Path and open in binary mode, so no
// line ending is translated. A file that cannot be opened reads as empty.
std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(Utf8Path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadFileText(const std::string& path) {
    std::ifstream in(Utf8Path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(Utf8Path(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::filesystem::path Utf8Path(const std::string& path) {
    return PathFromUtf8(path);
}

std::string Utf8String(const std::filesystem::path& path) {
    // The generic form separates folders with forward slashes on every platform.
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace glint::test
