#pragma once
// Texture: an image in main memory that graphics draw with — a sprite atlas page, a glyph page.
// Pixels are RGBA8, straight (not premultiplied) alpha, rows from the top, 4 bytes per pixel.
//
// ---- Identity and change tracking (the renderer's contract) ----------------------------------
// Every texture has a process-wide unique Id() and a Version() that grows on every change of its
// pixels. The renderer keeps one GPU texture per id and re-uploads it when the version it last
// uploaded differs; it never needs to compare pixels. Write pixels only through the functions
// below (or MutablePixels followed by MarkChanged) so the version stays truthful.
//
// Ownership: textures are shared (std::shared_ptr) between the atlas or glyph cache that made
// them and the sprites and meshes that use them. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    // A transparent texture of the given size (non-positive sizes give an empty 0 × 0 one).
    Texture(int width, int height);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Create(int width, int height) { return std::make_shared<Texture>(width, height); }
    // Takes `rgba` (width × height × 4 bytes); a buffer of the wrong size gives an empty texture.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<std::uint8_t> rgba);

    int Width() const { return _width; }
    int Height() const { return _height; }
    std::uint64_t Id() const { return _id; }
    std::uint64_t Version() const { return _version; }

    // A name for logs and debugging (the asset path of an atlas page, "GlyphPage 2").
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // ---- Pixels ----------------------------------------------------------------------------
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    // Bytes per row of a texture `width` pixels wide.
    static constexpr std::size_t RowStride(int width) { return static_cast<std::size_t>(width) * 4; }

    // Copies a `w` × `h` block of RGBA8 pixels (rows of `srcStride` bytes) to (x, y); the parts
    // outside the texture are clipped. Bumps the version.
    void WriteBlock(int x, int y, int w, int h, const std::uint8_t* src, std::size_t srcStride);
    // The raw buffer for bulk writes; call MarkChanged afterwards.
    std::vector<std::uint8_t>& MutablePixels() { return _pixels; }
    void MarkChanged() { ++_version; }

private:
    int _width = 0;
    int _height = 0;
    std::uint64_t _id = 0;
    std::uint64_t _version = 1;
    std::string _name;
    std::vector<std::uint8_t> _pixels;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
