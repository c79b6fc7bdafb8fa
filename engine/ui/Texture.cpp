/*
 * Holds the pixel side of a texture: construction with a fresh id, adoption of a ready buffer, and
 * clipped block copies. Pixels sit in one tightly packed buffer, so a row's offset is the row
 * number times RowStride. WriteBlock ends by raising the version, which tells the renderer to
 * upload again.
 */
#include "engine/ui/Texture.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Counts up before returning, so ids start at 1 and 0 is never given out. The counter has no lock
// and relies on main-thread use.
std::uint64_t NextTextureId() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace

Texture::Texture(int width, int height) : _id(NextTextureId()) {
    if (width <= 0 || height <= 0) return;
    _width = width;
    _height = height;
    _pixels.assign(RowStride(width) * static_cast<std::size_t>(height), 0);
}

// Never returns null: a mismatched buffer is dropped and the result is 0 × 0.
std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    const bool valid = width > 0 && height > 0 && rgba.size() == RowStride(width) * static_cast<std::size_t>(height);
    auto texture = std::make_shared<Texture>(valid ? width : 0, valid ? height : 0);
    if (valid) texture->_pixels = std::move(rgba);
    return texture;
}

void Texture::WriteBlock(int x, int y, int w, int h, const std::uint8_t* src, std::size_t srcStride) {
    // Clips to the texture. With x = -2 and w = 5 on a wide texture, x0 is 0 and x1 is 3, so each
    // row skips 8 source bytes and copies 12.
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + w, _width);
    const int y1 = std::min(y + h, _height);
    if (!src || x0 >= x1 || y0 >= y1) return;
    const std::size_t rowBytes = static_cast<std::size_t>(x1 - x0) * 4;
    for (int row = y0; row < y1; ++row) {
        const std::uint8_t* from = src + static_cast<std::size_t>(row - y) * srcStride + static_cast<std::size_t>(x0 - x) * 4;
        std::memcpy(_pixels.data() + static_cast<std::size_t>(row) * RowStride(_width) + static_cast<std::size_t>(x0) * 4, from, rowBytes);
    }
    MarkChanged();
}

}  // namespace engine
