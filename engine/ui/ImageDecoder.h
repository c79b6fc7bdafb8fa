#pragma once
// ImageDecoder: turns the bytes of an image file (PNG) into RGBA8 pixels. The engine does not
// decode images itself: the platform backend, which links the image library, registers a decoder
// at start-up (ImageDecoder::Set). Sprite atlases load their pages through it; without one they
// fail with a clear error. Tests register a small fake or build textures directly.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    // width × height × 4 bytes, RGBA8 straight alpha, rows from the top.
    std::vector<std::uint8_t> rgba;
};

class IImageDecoder {
public:
    virtual ~IImageDecoder() = default;
    // Decodes `bytes` (the whole file); false with a message in `error` when it cannot.
    virtual bool Decode(std::string_view bytes, DecodedImage& out, std::string& error) = 0;
};

class ImageDecoder {
public:
    // Installs the decoder (replacing any earlier one); null removes it.
    static void Set(std::unique_ptr<IImageDecoder> decoder);
    static IImageDecoder* Current();
    // Decodes with the installed decoder; "没有图片解码器" style error when none is installed.
    static bool Decode(std::string_view bytes, DecodedImage& out, std::string& error);
};

}  // namespace engine
