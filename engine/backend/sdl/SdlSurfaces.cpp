/*
 * Moves pixels both ways between SDL surfaces and RgbaImage: reading copies through a converted
 * surface, wrapping lends the image's own memory without a copy.
 */
#include "engine/backend/sdl/SdlSurfaces.h"

#include <cstring>

namespace engine::sdl {

bool SurfaceToRgba(SDL_Surface& surface, RgbaImage& out, std::string& error) {
    SurfacePtr converted(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) {
        error = SDL_GetError();
        return false;
    }
    out = RgbaImage(converted->w, converted->h);
    // An empty picture counts as success; `out` has already been replaced by then.
    if (out.Empty()) return true;
    if (SDL_LockSurface(converted.get()) != 0) {
        error = SDL_GetError();
        return false;
    }
    const auto* source = static_cast<const std::uint8_t*>(converted->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(out.width) * 4;
    // Row by row, because a surface's pitch may include padding: at width 3 a row copies 12 bytes,
    // yet the next may start 16 bytes on.
    for (int y = 0; y < out.height; ++y) std::memcpy(out.MutableAt(0, y), source + static_cast<std::size_t>(y) * converted->pitch, rowBytes);
    SDL_UnlockSurface(converted.get());
    return true;
}

SurfacePtr WrapRgba(const RgbaImage& image) {
    // SDL only reads through this surface; the cast is what its C interface asks for.
    void* pixels = const_cast<std::uint8_t*>(image.pixels.data());
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(pixels, image.width, image.height, 32, image.width * 4,
                                                         SDL_PIXELFORMAT_RGBA32));
}

}  // namespace engine::sdl
