// The window's renderer (accelerated where the driver offers one, as in the game's window). The
// graphics driver it loads keeps allocations until the process ends: the leak checker looks away
// while it runs.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlVideo.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/render/DrawList.h"
#include "engine/render/RgbaImage.h"
#include "engine/ui/Mesh.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {
namespace {

// The window's renderer (accelerated where the driver offers one) blends untextured triangles —
// a dialog's translucent backdrop — over what lies under them, as the software renderer does.
TEST(WindowRendererTest, TranslucentUntexturedGeometryBlendsOverWhatIsBelow) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverAllocations;
#endif
    std::string error;
    std::unique_ptr<SdlVideo> video = SdlVideo::Init(error);
    ASSERT_TRUE(video) << error;
    WindowOptions options;
    options.rememberPlacement = false;
    std::unique_ptr<SdlWindow> window = SdlWindow::Create(options, error);
    ASSERT_TRUE(window) << error;
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::ForWindow(window->Handle(), false, error);
    ASSERT_TRUE(renderer) << error;
    DrawList list;
    Mesh red;
    red.AddRectQuad({0, 0, 1080, 1920}, {1, 0, 0, 1});
    list.AddMesh(red, Affine2{}, {0, 0}, 1, nullptr, std::nullopt);
    Mesh backdrop;
    backdrop.AddRectQuad({0, 0, 1080, 1920}, {0, 0, 0, 0.5f});
    list.AddMesh(backdrop, Affine2{}, {0, 0}, 1, nullptr, std::nullopt);
    renderer->Draw(list);
    RgbaImage image;
    ASSERT_TRUE(renderer->ReadPixels(image, error)) << error;
    const std::uint8_t* centre = image.At(image.width / 2, image.height / 2);
    EXPECT_NEAR(centre[0], 128, 3) << renderer->Name();
    EXPECT_EQ(centre[1], 0);
}

}  // namespace
}  // namespace engine
