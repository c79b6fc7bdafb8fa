/*
 * Moves RGBA8 pictures between tightly packed memory and PNG files by way of SDL surfaces. Both
 * directions copy row by row, because a surface's pitch may be larger than width × 4. Each failure
 * is returned as a message that carries SDL's or SDL_image's own error text where there is one.
 */
#include "tools/assetgen/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <string>

namespace assetgen {

namespace {

// Frees the surface on every return path; unique_ptr skips the deleter for null, so a failed
// create or load needs no extra handling.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

Status PngFile::Write(const std::filesystem::path& path, const Rgba8Picture& picture) {
    // The row copies below trust this size: a 2 × 3 picture must hold exactly 24 bytes, or memcpy
    // would read past its end.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.bytes.size() != static_cast<size_t>(picture.width) * picture.height * 4) {
        return Status::Fail("cannot write " + path.string() + ": the picture is malformed");
    }
    // ABGR8888 is R, G, B, A in memory order on little-endian machines; RGBA32 names exactly
    // that byte order on every machine.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return Status::Fail(std::string("cannot create a surface: ") + SDL_GetError());
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
                    picture.bytes.data() + static_cast<size_t>(y) * picture.width * 4,
                    static_cast<size_t>(picture.width) * 4);
    }
    if (IMG_SavePNG(surface.get(), path.string().c_str()) != 0) {
        return Status::Fail("cannot write " + path.string() + ": " + IMG_GetError());
    }
    return Status::Ok();
}

Result<Rgba8Picture> PngFile::Read(const std::filesystem::path& path) {
    SurfacePtr loaded(IMG_Load(path.string().c_str()));
    if (!loaded) return Result<Rgba8Picture>::Fail("cannot read " + path.string() + ": " + IMG_GetError());
    // The loaded surface has whatever pixel format the file led to, so it is converted before its
    // bytes are copied as R G B A.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba)
        return Result<Rgba8Picture>::Fail(std::string("cannot convert ") + path.string() + ": " + SDL_GetError());
    Rgba8Picture picture{rgba->w, rgba->h, std::vector<uint8_t>(static_cast<size_t>(rgba->w) * rgba->h * 4)};
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(picture.bytes.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    return Result<Rgba8Picture>::Ok(std::move(picture));
}

}  // namespace assetgen
