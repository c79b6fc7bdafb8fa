#include "screens/screenshots/ScreenCapture.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FontLibrary.h"

namespace gametest {

namespace {

constexpr const char* kRendererKind = "software";

std::filesystem::path ReferenceFile(const std::string& name) {
    return std::filesystem::path(RR_SOURCE_DIR) / "tests/screens/screenshots/reference" / (name + "-" + kRendererKind + ".png");
}

}  // namespace

engine::RgbaImage CaptureFrame(engine::Runtime& runtime, std::string& error) {
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::Offscreen(
        static_cast<int>(engine::kReferenceResolution.x), static_cast<int>(engine::kReferenceResolution.y), error);
    if (!renderer) return {};
    const float rasterScale = engine::FontLibrary::RasterScale();
    engine::FontLibrary::SetRasterScale(renderer->Viewport().Scale());
    engine::RgbaImage picture;
    {
        engine::RenderSystem render(runtime, *renderer);
        runtime.StepHeadless();
        if (!renderer->ReadPixels(picture, error)) picture = {};
    }
    engine::FontLibrary::SetRasterScale(rasterScale);
    return picture;
}

::testing::AssertionResult MatchesScreenReference(const engine::RgbaImage& actual, const std::string& name,
                                                  const engine::ImageTolerance& tolerance) {
    const std::filesystem::path reference = ReferenceFile(name);
    std::string error;
    const char* update = std::getenv("RUNEREEL_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        if (!engine::PngFile::Save(reference, actual, error)) return ::testing::AssertionFailure() << error;
        return ::testing::AssertionSuccess() << "reference written: " << reference.string();
    }

    const std::filesystem::path outputDir = std::filesystem::current_path() / "screenshot-output";
    std::error_code ec;
    std::filesystem::create_directories(outputDir, ec);
    const std::filesystem::path actualFile = outputDir / (name + "-" + kRendererKind + ".actual.png");
    const std::filesystem::path diffFile = outputDir / (name + "-" + kRendererKind + ".diff.png");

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

}  // namespace gametest
