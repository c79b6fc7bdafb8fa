#pragma once
// Screenshot test support: compares a rendered picture with its checked-in reference
// (tests/engine/backend/reference/<name>-<renderer>.png, one per renderer kind since renderers
// round differently). On a mismatch — or when the reference is missing — the actual picture and
// a difference picture are written to screenshot-output/ under the working directory and the
// assertion fails naming them. RUNEREEL_UPDATE_REFERENCES=1 writes the actual picture as the new
// reference instead (look at it before checking it in).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/ImageDiff.h"
#include "engine/render/RgbaImage.h"

namespace engine::testing {

std::filesystem::path ReferenceFile(const std::string& name, const std::string& renderer);
std::filesystem::path ScreenshotOutputDir();

::testing::AssertionResult MatchesReference(const RgbaImage& actual, const std::string& name, const std::string& renderer,
                                            const ImageTolerance& tolerance = {});

}  // namespace engine::testing
