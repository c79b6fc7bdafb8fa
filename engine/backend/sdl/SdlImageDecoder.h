#pragma once
// SdlImageDecoder: the image decoder the application installs at start-up
// (engine::ImageDecoder::Set), decoding PNG (and the other formats the image library knows) into
// RGBA8 pixels for textures. Stateless; main thread or any thread.

#include "engine/ui/ImageDecoder.h"

namespace engine {

class SdlImageDecoder final : public IImageDecoder {
public:
    bool Decode(std::string_view bytes, DecodedImage& out, std::string& error) override;
};

}  // namespace engine
