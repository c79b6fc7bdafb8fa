// The battle's dialogs as the player sees them, in the game booted by GameHost (as every entry
// point boots it) with a fixed seed, over the home screen, drawn by the software renderer and
// compared with checked-in pictures: the rune offer with the details panel of a held card, and
// the item offer, each in Chinese and in English.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameHost.h"
#include "app/window/PlatformServices.h"
#include "config/LanguageMagr.h"
#include "core/battle/props/BaseProps.h"
#include "core/rune/RunePlatform.h"
#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "config/GameConfig.h"
#include "core/archive/SettingData.h"
#include "framework/event/EventManager.h"
#include "framework/scene/SceneInfo.h"
#include "framework/scene/SceneMagr.h"
#include "framework/scene/ScenePrefabMag.h"
#include "framework/sound/SoundMagr.h"
#include "framework/timer/Timer.h"
#include "services/ad/ADManager.h"
#include "framework/ui/UIManager.h"
#include "screens/contents/ObtainPropsUIContent.h"
#include "screens/contents/SelectRuneUIContent.h"
#include "screens/screenshots/ScreenCapture.h"
#include "screens/selectrune/SelectRuneDialogView.h"
#include "screens/selectrune/SelectRuneItem.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace gametest {
namespace {

using Orvel::UIFramework::UIManager;

constexpr engine::ImageTolerance kTolerance{4, 0.001};

class DialogScreenshotTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        LaunchOptions options;
        options.mode = LaunchMode::Screenshot;
        options.profileDir = profile.Path();
        options.seed = 7;
        options.headless = true;
        options.language = GetParam();
        std::string error;
        host = GameHost::Open(options, error);
        ASSERT_NE(host, nullptr) << error;
        services = std::make_unique<PlatformServices>(false);
        host->StartGame();
        ASSERT_TRUE(Until([] {
            Orvel::UIFramework::UIView* home = UIManager::Ins().FindDisplayUIViewByClassName("HomeMainUIContent");
            return home != nullptr && !SceneMagr::Ins()->loading;
        }, 1800));
        Seconds(3.5f);  // the simulated splash advertisement has gone
    }
    void TearDown() override {
        RunePlatform::SetCurrent(nullptr);
        ResetGameState();
        services.reset();
        host.reset();
        ResetGameState();
    }
    // The singletons a run of the game leaves behind, until they all reset through GlobalState:
    // a dialog still closing when the host went would otherwise stay on the next test's stack.
    static void ResetGameState() {
        UIManager::ResetForTests();
        ADManager::ResetForTests();
        SceneMagr::ResetForTests();
        ScenePrefabMag::ResetForTests();
        SoundMagr::ResetForTests();
        SceneInfo::ResetForTests();
        SettingData::ResetForTests();
        GameConfig::ResetForTests();
        GameTimer::Timer::ResetForTests();
        Orvel::Event::EventManager::ResetForTests();
    }

    void Frames(int count = 1) { host->Runtime().StepHeadless(count); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
    bool Until(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::Assets::WaitUntilWorkerIdle();
            Frames();
        }
        return done();
    }
    static void Pointer(engine::PointerInput::Kind kind, engine::Vector2 at) {
        engine::PointerInput input;
        input.kind = kind;
        input.position = at;
        engine::EventSystem::Current()->QueuePointer(input);
    }
    std::string Name(const std::string& picture) const { return picture + (std::string(GetParam()) == "en" ? "-en" : ""); }
    engine::RgbaImage Capture() {
        engine::Assets::WaitUntilWorkerIdle();
        std::string error;
        engine::RgbaImage picture = CaptureFrame(host->Runtime(), error);
        EXPECT_FALSE(picture.Empty()) << error;
        return picture;
    }
    // Start-up also prepares the battle screen's view in the background; its errors are that
    // screen's and show in none of these pictures.
    void ExpectNoErrorsOfTheseDialogs() const {
        for (const engine::LogMessage& message : log.OfLevel(engine::LogLevel::Error)) {
            EXPECT_NE(message.text.find("BattleMainUIView"), std::string::npos) << message.text;
        }
    }

    LogCapture log;
    TempDirectory profile{"rr-dialog-shots"};
    std::unique_ptr<GameHost> host;
    std::unique_ptr<PlatformServices> services;
};

TEST_P(DialogScreenshotTest, TheRuneOfferWithTheDetailsOfAHeldCard) {
    RunePlatform::SetCurrent(std::make_unique<RunePlatform>());
    ASSERT_NE(UIManager::Push(std::make_shared<SelectRuneUIContent>(LanguageMagr::Id2Text(2000000), std::nullopt, nullptr)), nullptr);
    Seconds(0.5f);
    auto* view = UIManager::Ins().FindDisplayUIView<SelectRuneUIContent>();
    ASSERT_NE(view, nullptr);
    // The first card whose descriptions name other runes is held down.
    engine::Node* held = nullptr;
    for (int i = 0; i < 3 && held == nullptr; ++i) {
        engine::Node* card = view->GetNode().Find("Panel/Items/Item" + std::to_string(i));
        if (card != nullptr && !card->GetComponent<SelectRuneItem>()->LinkedRuneIds().empty()) held = card;
    }
    ASSERT_NE(held, nullptr) << "seed 7 offers no rune that names another";
    Pointer(engine::PointerInput::Kind::Down, held->Rect().WorldRect().center());
    Seconds(0.5f);
    ASSERT_NE(UIManager::Ins().FindDisplayUIViewByClassName("RuneDetailsUIContent"), nullptr);
    EXPECT_TRUE(MatchesScreenReference(Capture(), Name("select-rune-details"), kTolerance));
    Pointer(engine::PointerInput::Kind::Up, held->Rect().WorldRect().center());
    Seconds(0.2f);
    EXPECT_EQ(UIManager::Ins().FindDisplayUIViewByClassName("RuneDetailsUIContent"), nullptr);
    ExpectNoErrorsOfTheseDialogs();
}

TEST_P(DialogScreenshotTest, TheItemOffer) {
    // The gem pouch: its description carries an inline gem icon.
    ASSERT_NE(UIManager::Push(std::make_shared<ObtainPropsUIContent>(std::make_shared<BaseProps>(103), nullptr)), nullptr);
    Seconds(0.5f);
    EXPECT_TRUE(MatchesScreenReference(Capture(), Name("obtain-props"), kTolerance));
    ExpectNoErrorsOfTheseDialogs();
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogScreenshotTest, ::testing::Values("zh", "en"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace gametest
