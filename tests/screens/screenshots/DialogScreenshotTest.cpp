// The battle's dialogs as the player sees them, in the game booted by GameHost (as every entry
// point boots it) with a fixed seed, over the home screen, drawn by the software renderer and
// compared with checked-in pictures: the rune offer with the details panel of a held card, and
// the item offer, each in Chinese and in English.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/LanguageMagr.h"
#include "core/battle/props/BaseProps.h"
#include "core/rune/RunePlatform.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/UIManager.h"
#include "screens/contents/ObtainPropsUIContent.h"
#include "screens/contents/SelectRuneUIContent.h"
#include "screens/screenshots/HomeScreenFixture.h"
#include "screens/selectrune/SelectRuneItem.h"

namespace gametest {
namespace {

using Orvel::UIFramework::UIManager;

class DialogScreenshotTest : public HomeScreenFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        HomeScreenFixture::SetUp();
        options.seed = 7;
        options.language = GetParam();
        BootToRestingHome();
    }

    static void Pointer(engine::PointerInput::Kind kind, engine::Vector2 at) {
        engine::PointerInput input;
        input.kind = kind;
        input.position = at;
        engine::EventSystem::Current()->QueuePointer(input);
    }
    std::string Name(const std::string& picture) const { return picture + (std::string(GetParam()) == "en" ? "-en" : ""); }
    // Besides the battle screen's view (built elsewhere), the runes and items shown may name
    // effects the battle core does not build yet ("未实现的效果…"); those are the core's to report.
    void ExpectNoErrorsOfTheseDialogs() const {
        for (const std::string& error : Errors("BattleMainUIView")) EXPECT_NE(error.find("未实现的"), std::string::npos) << error;
    }
};

TEST_P(DialogScreenshotTest, TheRuneOfferWithTheDetailsOfAHeldCard) {
    RunePlatform::SetCurrent(std::make_unique<RunePlatform>());
    ASSERT_NE(UIManager::Push(std::make_shared<SelectRuneUIContent>(LanguageMagr::Id2Text(2000000), std::nullopt, nullptr)), nullptr);
    Seconds(kDialogEntrySeconds);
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
    // The crown: its description carries the human type's inline icon.
    ASSERT_NE(UIManager::Push(std::make_shared<ObtainPropsUIContent>(std::make_shared<BaseProps>(111), nullptr)), nullptr);
    Seconds(0.5f);
    EXPECT_TRUE(MatchesScreenReference(Capture(), Name("obtain-props"), kTolerance));
    ExpectNoErrorsOfTheseDialogs();
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogScreenshotTest, ::testing::Values("zh", "en"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace gametest
