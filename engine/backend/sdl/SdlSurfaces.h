#pragma once
// Helpers between SDL surfaces and the engine's RGBA8 pictures, for the backend's own files.

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/render/RgbaImage.h"

namespace engine::sdl {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Copies any surface into `out` as RGBA8 (converting its format); false with `error` on failure.
bool SurfaceToRgba(SDL_Surface& surface, RgbaImage& out, std::string& error);
// A surface that borrows the image's pixels (the image must outlive it).
SurfacePtr WrapRgba(const RgbaImage& image);

}  // namespace engine::sdl
