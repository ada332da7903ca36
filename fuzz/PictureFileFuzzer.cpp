// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of any content for glintreel-mapgen --from-image, the whole way from the file's bytes
// through the decoder of its format to the map: either the map uses colours 0-12 only, or the
// refusal is a sentence that names the file. Built once per format (GLINT_PICTURE_FORMAT), each
// target puts its format's signature in front of an input that lacks it, so that every run
// reaches that decoder.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "mapmaker/ImageMap.h"

namespace {

using glint::fuzz::Require;

constexpr std::string_view Signatures[] = {"\x89PNG\r\n\x1a\n", "\xFF\xD8\xFF", "GIF8", "BM"};
constexpr std::string_view Signature = Signatures[GLINT_PICTURE_FORMAT];
constexpr int MapColours = 13;

GLINT_FUZZ_CHECK void CheckMap(const glint::MapPicture& picture) {
    for (const uint8_t index : picture.pixels) {
        Require(index < MapColours, "a map pixel is not one of colours 0-12");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = glint::fuzz::ProcessFolder() + "/picture";
    std::string file(reinterpret_cast<const char*>(data), size);
    if (!file.starts_with(Signature)) {
        file.insert(0, Signature);
    }
    glint::fuzz::WriteWholeFile(path, file);
    // Both fits, chosen by the input's length.
    const glint::ImageFit fit =
        size % 2 == 0 ? glint::ImageFit::Stretch : glint::ImageFit::Letterbox;
    auto picture = std::make_unique<glint::MapPicture>();
    const glint::Status made = glint::MakeImageMap(path, fit, *picture);
    const std::string& error = made.Message();
    if (made.Ok()) {
        CheckMap(*picture);
    } else {
        Require(error.starts_with("The picture " + path + " ") && error.ends_with("."),
                "a refusal that is no sentence naming the file");
    }
    return 0;
}
