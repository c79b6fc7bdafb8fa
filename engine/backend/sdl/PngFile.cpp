/*
 * Converts between RgbaImage and picture files through SDL_image, with an SDL surface as the step
 * in between.
 */
#include "engine/backend/sdl/PngFile.h"

#include <SDL_image.h>

#include "engine/backend/sdl/SdlSurfaces.h"

namespace engine {

bool PngFile::Save(const std::filesystem::path& file, const RgbaImage& image, std::string& error) {
    // Checked first so that the message gives the real cause instead of an SDL_image error.
    if (image.Empty()) {
        error = "cannot write an empty image to " + file.string();
        return false;
    }
    sdl::SurfacePtr surface = sdl::WrapRgba(image);
    if (!surface || IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        error = "cannot write " + file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

bool PngFile::Load(const std::filesystem::path& file, RgbaImage& image, std::string& error) {
    sdl::SurfacePtr surface(IMG_Load(file.string().c_str()));
    if (!surface) {
        error = "cannot read " + file.string() + ": " + IMG_GetError();
        return false;
    }
    if (!sdl::SurfaceToRgba(*surface, image, error)) {
        // The right side is built before the assignment, so the reason SurfaceToRgba left in error
        // survives behind the file name.
        error = "cannot read " + file.string() + ": " + error;
        return false;
    }
    return true;
}

}  // namespace engine
