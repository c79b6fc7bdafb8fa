#pragma once
// Writes and reads straight-alpha RGBA8 pictures as PNG through SDL2_image. The encoder writes
// no time or text chunks, so the same pixels always give the same file.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/assetgen/Result.h"

namespace assetgen {

struct Rgba8Picture {
    int width = 0, height = 0;
    // width × height × 4 bytes, R G B A, rows top to bottom.
    std::vector<uint8_t> bytes;
};

class PngFile {
public:
    static Status Write(const std::filesystem::path& path, const Rgba8Picture& picture);
    static Result<Rgba8Picture> Read(const std::filesystem::path& path);
};

}  // namespace assetgen
