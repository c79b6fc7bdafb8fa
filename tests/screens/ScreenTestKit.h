#pragma once
// Set-up for the tests that run the game's real screens: the shipped assets and the generated
// art as asset roots, every component type of the game registered, PNG decoding, the UI
// manager's root, and helpers to find a view's widgets and press them.

#include <memory>
#include <string>

#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageDecoder.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scenes/GameLauncher.h"
#include "framework/ui/UIManager.h"
#include "screens/GameTestKit.h"

namespace gametest {

class ScreenTest : public GameTest {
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

    // The node at `path` below the UI root ("SettingDialogView/Panel/CloseButton"), or null.
    static engine::Node* UiNode(const std::string& path) { return Orvel::UIFramework::UIManager::Ins().UIRoot().Find(path); }
    template <class T>
    static T* Ui(const std::string& path) {
        engine::Node* node = UiNode(path);
        return node ? node->GetComponent<T>() : nullptr;
    }
    // Clicks the button at `path` (false when it is missing or not clickable).
    static bool Press(const std::string& path) {
        engine::Button* button = Ui<engine::Button>(path);
        if (!button) return false;
        button->Press();
        return true;
    }
    static std::string TextAt(const std::string& path) {
        engine::Text* text = Ui<engine::Text>(path);
        return text ? text->GetText() : "<missing " + path + ">";
    }
    static bool ActiveAt(const std::string& path) {
        engine::Node* node = UiNode(path);
        return node && node->ActiveInHierarchy();
    }
};

}  // namespace gametest
