#pragma once
// Screenshot test support: compares a rendered picture with its checked-in reference
// <referenceDir>/<name>-<renderer>.png (one per renderer kind, since renderers round differently;
// referenceDir is relative to the source tree). On a mismatch — or when the reference is missing —
// the actual picture and a difference picture are written to screenshot-output/ under the working
// directory and the assertion fails naming them. RUNEREEL_UPDATE_REFERENCES=1 writes the actual
// picture as the new reference instead (look at it before checking it in).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/backend/sdl/PngFile.h"
#include "engine/render/ImageDiff.h"
#include "engine/render/RgbaImage.h"

namespace referenceimage {

inline ::testing::AssertionResult MatchesReference(const engine::RgbaImage& actual, const std::string& referenceDir,
                                                   const std::string& name, const std::string& renderer,
                                                   const engine::ImageTolerance& tolerance = {}) {
    const std::string fileName = name + "-" + renderer;
    const std::filesystem::path reference = std::filesystem::path(RR_SOURCE_DIR) / referenceDir / (fileName + ".png");
    std::string error;
    const char* update = std::getenv("RUNEREEL_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        if (!engine::PngFile::Save(reference, actual, error)) return ::testing::AssertionFailure() << error;
        return ::testing::AssertionSuccess() << "reference written: " << reference.string();
    }

    const std::filesystem::path outputDir = std::filesystem::current_path() / "screenshot-output";
    std::error_code ec;
    std::filesystem::create_directories(outputDir, ec);
    const std::filesystem::path actualFile = outputDir / (fileName + ".actual.png");
    const std::filesystem::path diffFile = outputDir / (fileName + ".diff.png");

    engine::RgbaImage expected;
    if (!engine::PngFile::Load(reference, expected, error)) {
        engine::PngFile::Save(actualFile, actual, error);
        return ::testing::AssertionFailure() << "no reference " << reference.string() << "; actual picture in "
                                             << actualFile.string() << " (RUNEREEL_UPDATE_REFERENCES=1 makes it the reference)";
    }
    const engine::ImageDiffResult result = engine::ImageDiff::Compare(actual, expected, tolerance);
    if (result.matches) return ::testing::AssertionSuccess();
    engine::PngFile::Save(actualFile, actual, error);
    const engine::RgbaImage diff = engine::ImageDiff::DiffImage(actual, expected, tolerance.channelTolerance);
    if (!diff.Empty()) engine::PngFile::Save(diffFile, diff, error);
    return ::testing::AssertionFailure() << name << " differs from " << reference.string() << ": " << result.Describe()
                                         << "; see " << actualFile.string() << " and " << diffFile.string();
}

}  // namespace referenceimage
