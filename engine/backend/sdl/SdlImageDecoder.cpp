/*
 * Turns encoded image bytes in memory into RGBA pixels by way of an SDL surface.
 */
#include "engine/backend/sdl/SdlImageDecoder.h"

#include <SDL_image.h>

#include "engine/backend/sdl/SdlSurfaces.h"

namespace engine {

bool SdlImageDecoder::Decode(std::string_view bytes, DecodedImage& out, std::string& error) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) {
        error = SDL_GetError();
        return false;
    }
    // The 1 makes SDL_image close the stream, on failure too.
    sdl::SurfacePtr surface(IMG_Load_RW(stream, 1));
    if (!surface) {
        error = std::string("图片解码失败: ") + IMG_GetError();
        return false;
    }
    RgbaImage image;
    // The output is filled only after both steps succeed, so a failed decode leaves it untouched.
    if (!sdl::SurfaceToRgba(*surface, image, error)) return false;
    out.width = image.width;
    out.height = image.height;
    out.rgba = std::move(image.pixels);
    return true;
}

}  // namespace engine
