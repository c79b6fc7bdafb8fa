#pragma once
// PngFile: reads and writes RgbaImages as PNG files — screenshots, reference images and their
// difference pictures. Failures return false with a message naming the file; nothing throws.
// The same image always gives the same file bytes.

#include <filesystem>
#include <string>

#include "engine/render/RgbaImage.h"

namespace engine {

class PngFile {
public:
    static bool Save(const std::filesystem::path& file, const RgbaImage& image, std::string& error);
    static bool Load(const std::filesystem::path& file, RgbaImage& image, std::string& error);
};

}  // namespace engine
