/*
 * Holds one process-wide decoder and routes decoding through it, turning a missing decoder or a
 * malformed result into false plus a message.
 */
#include "engine/ui/ImageDecoder.h"

namespace engine {
namespace {

// The one decoder the backend installs at start-up.
std::unique_ptr<IImageDecoder>& Installed() {
    static std::unique_ptr<IImageDecoder> decoder;
    return decoder;
}

}  // namespace

void ImageDecoder::Set(std::unique_ptr<IImageDecoder> decoder) { Installed() = std::move(decoder); }

IImageDecoder* ImageDecoder::Current() { return Installed().get(); }

bool ImageDecoder::Decode(std::string_view bytes, DecodedImage& out, std::string& error) {
    IImageDecoder* decoder = Current();
    if (!decoder) {
        error = "没有图片解码器: no image decoder is installed";
        return false;
    }
    if (!decoder->Decode(bytes, out, error)) return false;
    // A 2 × 3 image must carry exactly 24 bytes, so after true a caller can index rgba by width
    // and height. Widening to size_t before multiplying keeps large dimensions from overflowing
    // int.
    if (out.width <= 0 || out.height <= 0 ||
        out.rgba.size() != static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4) {
        error = "image decoder returned an image of inconsistent size";
        return false;
    }
    return true;
}

}  // namespace engine
