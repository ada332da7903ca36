// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures on Windows, through the system's imaging component (WIC): it knows each format by
// its content, and reads PNG, JPEG, GIF, BMP of every depth and TIFF.
#include "mapmaker/PictureCodec.h"

#include <objbase.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "mapmaker/PictureFormats.h"

namespace glint {
namespace {

using Microsoft::WRL::ComPtr;

constexpr int Channels = 4;
constexpr int Blue = 0;
constexpr int Red = 2;

// COM for this thread while a picture is read or written. A thread that already joined
// another apartment (a window's thread) keeps it: WIC works in either.
class ComSession {
public:
    ComSession() : started(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}
    ~ComSession() {
        if (started) {
            CoUninitialize();
        }
    }
    ComSession(const ComSession&) = delete;
    ComSession& operator=(const ComSession&) = delete;

private:
    bool started;
};

ComPtr<IWICImagingFactory> CreateFactory() {
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&factory)))) {
        return nullptr;
    }
    return factory;
}

std::string Code(HRESULT result) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(result));
    return text;
}

// The first bytes of the formats read: a file that starts like one of them but is refused is
// damaged or cut short, whatever the decoder's own code.
constexpr std::string_view Signatures[] = {
    "\x89PNG\r\n\x1a\n",         "\xFF\xD8\xFF", "GIF8", "BM", std::string_view("II*\0", 4),
    std::string_view("MM\0*", 4)};

bool HasKnownSignature(const std::vector<uint8_t>& file) {
    for (const std::string_view signature : Signatures) {
        if (file.size() >= signature.size() &&
            std::memcmp(file.data(), signature.data(), signature.size()) == 0) {
            return true;
        }
    }
    return false;
}

uint32_t BigEndian16(const std::vector<uint8_t>& file, size_t at) {
    return static_cast<uint32_t>(file[at] << 8 | file[at + 1]);
}

// The size a PNG, GIF or JPEG header states, found here because some WIC decoders (Wine's)
// decode every pixel before they tell the size; {0, 0} when no header states one.
std::pair<int64_t, int64_t> StatedSize(const std::vector<uint8_t>& file) {
    // PNG: IHDR, the first chunk, width and height as 4-byte big-endian numbers.
    constexpr size_t PngWidthAt = 16;
    if (file.size() >= PngWidthAt + 8 && file[0] == 0x89) {
        return {BigEndian16(file, PngWidthAt) << 16 | BigEndian16(file, PngWidthAt + 2),
                BigEndian16(file, PngWidthAt + 4) << 16 | BigEndian16(file, PngWidthAt + 6)};
    }
    // GIF: the Logical Screen Descriptor, width and height little-endian.
    constexpr size_t GifWidthAt = 6;
    if (file.size() >= GifWidthAt + 4 && file[0] == 'G') {
        return {file[GifWidthAt] | file[GifWidthAt + 1] << 8,
                file[GifWidthAt + 2] | file[GifWidthAt + 3] << 8};
    }
    // JPEG: the first Start Of Frame marker (C0-CF but C4, C8 and CC), height then width.
    if (file.size() >= 4 && file[0] == 0xFF && file[1] == 0xD8) {
        size_t at = 2;
        while (at + 9 <= file.size() && file[at] == 0xFF) {
            const uint8_t marker = file[at + 1];
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                marker != 0xCC) {
                return {BigEndian16(file, at + 7), BigEndian16(file, at + 5)};
            }
            at += 2 + BigEndian16(file, at + 2);
        }
    }
    return {0, 0};
}

// Why WIC refused the file, as the rest of a sentence.
std::string Refusal(const std::vector<uint8_t>& file, HRESULT result) {
    if (result == E_OUTOFMEMORY) {
        return "could not be decoded: there was not enough memory";
    }
    if (!HasKnownSignature(file)) {
        return "is not a PNG, JPEG, GIF, BMP or TIFF file";
    }
    return "is damaged or ends before its last pixel (the Windows imaging component said " +
           Code(result) + ")";
}

bool IsGif(const std::vector<uint8_t>& file) {
    return file.size() >= 4 && std::memcmp(file.data(), "GIF8", 4) == 0;
}

// A number of the frame's metadata ("/imgdesc/Left"); 0 when the decoder does not give it.
UINT MetadataNumber(IWICBitmapFrameDecode& frame, const wchar_t* name) {
    ComPtr<IWICMetadataQueryReader> reader;
    if (FAILED(frame.GetMetadataQueryReader(&reader))) {
        return 0;
    }
    PROPVARIANT value;
    PropVariantInit(&value);
    UINT number = 0;
    if (SUCCEEDED(reader->GetMetadataByName(name, &value)) && value.vt == VT_UI2) {
        number = value.uiVal;
    }
    PropVariantClear(&value);
    return number;
}

// A GIF's first image where it stands on the GIF's screen (the Logical Screen Descriptor),
// the rest transparent, clipped to the screen: as the Linux decoder reads it, and as browsers
// show it. WIC gives the image alone. The screen is the size the GIF's header states.
Expected<RgbaImage> OnLogicalScreen(std::pair<int64_t, int64_t> stated,
                                    IWICBitmapFrameDecode& frame, RgbaImage image) {
    const auto [screenWidth, screenHeight] = stated;
    const UINT left = MetadataNumber(frame, L"/imgdesc/Left");
    const UINT top = MetadataNumber(frame, L"/imgdesc/Top");
    if (screenWidth == image.width && screenHeight == image.height && left == 0 && top == 0) {
        return image;
    }
    if (Status size = CheckPictureSize(screenWidth, screenHeight); !size.Ok()) {
        return size;
    }
    RgbaImage screen;
    screen.width = static_cast<int>(screenWidth);
    screen.height = static_cast<int>(screenHeight);
    screen.pixels.assign(static_cast<size_t>(screen.width) * screen.height * Channels, 0);
    for (int row = 0; row < image.height; ++row) {
        const int64_t y = static_cast<int64_t>(top) + row;
        if (y >= screen.height) {
            break;
        }
        const int64_t columns = std::min<int64_t>(image.width, screen.width - int64_t{left});
        if (columns <= 0) {
            break;
        }
        std::memcpy(&screen.pixels[(static_cast<size_t>(y) * screen.width + left) * Channels],
                    &image.pixels[static_cast<size_t>(row) * image.width * Channels],
                    static_cast<size_t>(columns) * Channels);
    }
    return screen;
}

Expected<RgbaImage> DecodeFrame(IWICImagingFactory& factory, const std::vector<uint8_t>& file) {
    const std::pair<int64_t, int64_t> stated = StatedSize(file);
    if (stated.first != 0 || stated.second != 0) {
        if (Status size = CheckPictureSize(stated.first, stated.second); !size.Ok()) {
            return size;
        }
    }
    ComPtr<IWICStream> stream;
    HRESULT result = factory.CreateStream(&stream);
    if (SUCCEEDED(result)) {
        result = stream->InitializeFromMemory(const_cast<BYTE*>(file.data()),
                                              static_cast<DWORD>(file.size()));
    }
    ComPtr<IWICBitmapDecoder> decoder;
    if (SUCCEEDED(result)) {
        result = factory.CreateDecoderFromStream(stream.Get(), nullptr,
                                                 WICDecodeMetadataCacheOnDemand, &decoder);
    }
    ComPtr<IWICBitmapFrameDecode> frame;
    if (SUCCEEDED(result)) {
        result = decoder->GetFrame(0, &frame);
    }
    UINT width = 0;
    UINT height = 0;
    if (SUCCEEDED(result)) {
        result = frame->GetSize(&width, &height);
    }
    if (FAILED(result)) {
        return Failure(Refusal(file, result));
    }
    if (Status size = CheckPictureSize(width, height); !size.Ok()) {
        return size;
    }
    // 32-bit BGRA is the form every WIC converter writes.
    ComPtr<IWICFormatConverter> converter;
    result = factory.CreateFormatConverter(&converter);
    if (SUCCEEDED(result)) {
        result =
            converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA,
                                  WICBitmapDitherTypeNone, nullptr, 0, WICBitmapPaletteTypeCustom);
    }
    RgbaImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    const UINT stride = width * Channels;
    if (SUCCEEDED(result)) {
        image.pixels.resize(static_cast<size_t>(stride) * height);
        result = converter->CopyPixels(nullptr, stride, static_cast<UINT>(image.pixels.size()),
                                       image.pixels.data());
    }
    if (FAILED(result)) {
        return Failure(Refusal(file, result));
    }
    for (size_t i = 0; i < image.pixels.size(); i += Channels) {
        std::swap(image.pixels[i + Blue], image.pixels[i + Red]);
    }
    if (IsGif(file)) {
        return OnLogicalScreen(stated, *frame.Get(), std::move(image));
    }
    return image;
}

// The bytes a stream on global memory holds.
std::vector<uint8_t> StreamBytes(IStream& stream) {
    STATSTG stat{};
    if (FAILED(stream.Stat(&stat, STATFLAG_NONAME))) {
        return {};
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(stat.cbSize.QuadPart));
    const LARGE_INTEGER start{};
    ULONG got = 0;
    if (FAILED(stream.Seek(start, STREAM_SEEK_SET, nullptr)) ||
        FAILED(stream.Read(bytes.data(), static_cast<ULONG>(bytes.size()), &got)) ||
        got != bytes.size()) {
        return {};
    }
    return bytes;
}

}  // namespace

Expected<RgbaImage> DecodePictureBytes(const std::vector<uint8_t>& file) {
    const ComSession com;
    const ComPtr<IWICImagingFactory> factory = CreateFactory();
    if (factory == nullptr) {
        return Failure("could not be read: the Windows imaging component is not available");
    }
    return DecodeFrame(*factory.Get(), file);
}

bool StartsAsPicture(const std::vector<uint8_t>& head) {
    return HasKnownSignature(head);
}

std::string PictureFilePatterns() {
    return "*.png;*.jpg;*.jpeg;*.gif;*.tif;*.tiff";
}

std::vector<uint8_t> EncodeRgbaPng(int width, int height, const std::vector<uint8_t>& pixels) {
    const ComSession com;
    const ComPtr<IWICImagingFactory> factory = CreateFactory();
    ComPtr<IStream> stream;
    if (factory == nullptr || FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) {
        return {};
    }
    std::vector<uint8_t> bgra = pixels;
    for (size_t i = 0; i < bgra.size(); i += Channels) {
        std::swap(bgra[i + Blue], bgra[i + Red]);
    }
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    const UINT stride = static_cast<UINT>(width) * Channels;
    HRESULT result = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder);
    if (SUCCEEDED(result)) {
        result = encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache);
    }
    if (SUCCEEDED(result)) {
        result = encoder->CreateNewFrame(&frame, nullptr);
    }
    if (SUCCEEDED(result)) {
        result = frame->Initialize(nullptr);
    }
    if (SUCCEEDED(result)) {
        result = frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height));
    }
    if (SUCCEEDED(result)) {
        result = frame->SetPixelFormat(&format);
    }
    // The encoder may offer another form than the one asked for; the pixels are in this one.
    if (SUCCEEDED(result) && !IsEqualGUID(format, GUID_WICPixelFormat32bppBGRA)) {
        return {};
    }
    if (SUCCEEDED(result)) {
        result = frame->WritePixels(static_cast<UINT>(height), stride,
                                    static_cast<UINT>(bgra.size()), bgra.data());
    }
    if (SUCCEEDED(result)) {
        result = frame->Commit();
    }
    if (SUCCEEDED(result)) {
        result = encoder->Commit();
    }
    if (FAILED(result)) {
        return {};
    }
    return StreamBytes(*stream.Get());
}

}  // namespace glint
