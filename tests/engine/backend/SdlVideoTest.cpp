// Telling whether the window would be seen: the offscreen driver the tests run under shows none.

#include "engine/backend/sdl/SdlVideo.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SdlVideoTest, TheOffscreenDriverHasNoDisplay) {
    std::string error;
    std::unique_ptr<SdlVideo> video = SdlVideo::Init(error);
    ASSERT_TRUE(video) << error;
    ASSERT_EQ(video->DriverName(), "offscreen") << "the tests run with SDL_VIDEODRIVER=offscreen";
    EXPECT_FALSE(video->HasDisplay());
}

}  // namespace
}  // namespace engine
