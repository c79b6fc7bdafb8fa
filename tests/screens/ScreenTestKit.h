#pragma once
// Set-up for the tests that run the game's real screens: the shipped assets and the generated
// art as asset roots, every component type of the game registered, PNG decoding, the UI
// manager's root, and helpers to find a view's widgets and press them.

#include <memory>
#include <string>

#include "debug/DebugConsole.h"
#include "debug/Setting.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageDecoder.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scenes/GameLauncher.h"
#include "framework/ui/UIManager.h"
#include "screens/GameTestKit.h"
#include "screens/UiQueries.h"

namespace gametest {

class ScreenTest : public GameTest, public UiQueries {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::ImageDecoder::Set(std::make_unique<engine::SdlImageDecoder>());
        GameLauncher::RegisterGameComponents(engine::ComponentRegistry::Default());
    }
    void TearDown() override {
        GameTest::TearDown();
        engine::ImageDecoder::Set(nullptr);
    }

    std::vector<std::filesystem::path> Roots() override {
        std::vector<std::filesystem::path> roots = GameTest::Roots();
        roots.emplace_back(RR_ASSET_DIR);
        roots.emplace_back(RR_GENERATED_ASSET_DIR);
        return roots;
    }
};

}  // namespace gametest
