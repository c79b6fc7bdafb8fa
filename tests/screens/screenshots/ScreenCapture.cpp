/*
 * Creates an offscreen SDL renderer for a single frame, steps the runtime with it, reads the
 * pixels back, and passes pictures to the shared reference comparison. The global glyph raster
 * scale is borrowed for that frame and put back afterwards.
 */
#include "screens/screenshots/ScreenCapture.h"

#include <memory>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FontLibrary.h"
#include "support/ReferenceImage.h"

namespace gametest {

namespace {

constexpr const char* kRendererKind = "software";

}  // namespace

engine::RgbaImage CaptureFrame(engine::Runtime& runtime, std::string& error) {
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::Offscreen(
        static_cast<int>(engine::kReferenceResolution.x), static_cast<int>(engine::kReferenceResolution.y), error);
    if (!renderer) return {};
    const float rasterScale = engine::FontLibrary::RasterScale();
    engine::FontLibrary::SetRasterScale(renderer->Viewport().Scale());
    engine::RgbaImage picture;
    {
        // The render system lives only inside this block, so it is gone before the renderer it
        // refers to is destroyed; the pixels are read while both still exist.
        engine::RenderSystem render(runtime, *renderer);
        runtime.StepHeadless();
        if (!renderer->ReadPixels(picture, error)) picture = {};
    }
    engine::FontLibrary::SetRasterScale(rasterScale);
    return picture;
}

::testing::AssertionResult MatchesScreenReference(const engine::RgbaImage& actual, const std::string& name,
                                                  const engine::ImageTolerance& tolerance) {
    return referenceimage::MatchesReference(actual, "tests/screens/screenshots/reference", name, kRendererKind, tolerance);
}

}  // namespace gametest
