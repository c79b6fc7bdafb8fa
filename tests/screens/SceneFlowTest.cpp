/*
 * Runs the whole game through its scene changes: splash to home, home to comic or battle, and
 * home's question about a saved battle. SetUp only opens the host; each test first puts its
 * advertisement provider, setting or save in place and then calls Start itself. From there frames
 * run until a scene or view is up, buttons are pressed by node path, and the outcome is read from
 * the scene root, the views, PPW and the battle's start data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/ConfMonsterDataCache.h"
#include "config/GameConfig.h"
#include "core/archive/BattleArchiveManager.h"
#include "core/archive/PPW.h"
#include "core/archive/PlayerData.h"
#include "core/archive/SettingData.h"
#include "core/battle/BattleManager.h"
#include "core/effect/EffectExecutor.h"
#include "scenes/GameLauncher.h"
#include "framework/scene/HomeSceneCtrlContext.h"
#include "framework/scene/SceneInfo.h"
#include "framework/scene/SceneMagr.h"
#include "framework/scene/ScenePrefabMag.h"
#include "framework/sound/SoundMagr.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/HostedGame.h"
#include "screens/comic/OpeningComicOverView.h"
#include "screens/comic/OpeningComicUIContent.h"
#include "services/ad/ADManager.h"
#include "services/ad/NoneADProvider.h"

namespace gametest {

// The game started as the application starts it (GameHost): splash, then home, then comic or battle.
class SceneFlowTest : public HostedGameTest {
protected:
    void SetUp() override {
        HostedGameTest::SetUp();
        // Start is left to the tests, because whatever the launcher reads must be stored before it
        // runs, and storing needs the opened game.
        ASSERT_TRUE(Open());
    }
    std::string CurrentScene() const {
        // "-" stands for no scene yet, so the waiting helpers can poll from the first frame on.
        return ScenePrefabMag::HasIns() && ScenePrefabMag::Ins()->CurrentRoot() ? ScenePrefabMag::Ins()->CurrentRoot()->Name()
                                                                                 : "-";
    }
    // The root's name alone is not enough: the view must be up and the load finished too. Unlike
    // HomeShown, this does not look at the advertisement, so it can hold while one still covers
    // the screen.
    bool HomeLoaded() const { return CurrentScene() == "Home Scene" && ActiveAt("HomeMainUIView") && !SceneMagr::Ins()->loading; }
    // Runs until the scene is shown and its controller has had its first frame.
    bool UntilScene(const std::string& scene, int maxFrames = 900) {
        // The name is compared first, so SceneMagr is asked only once the wanted scene root
        // exists. The default of 900 frames is 15 s of game time.
        return Until([&] { return CurrentScene() == scene && !SceneMagr::Ins()->loading; }, maxFrames);
    }
    static bool AnyRootNamed(const std::string& name) {
        // A destroyed root can still be in the list, so it must not count as present.
        for (engine::Node* root : engine::Runtime::Current()->Roots())
            if (root->Name() == name && !root->IsDestroyed()) return true;
        return false;
    }
    // The battle screen's view belongs to the battle screen's own work; its absence is expected here.
    std::vector<std::string> UnexpectedErrors() const { return Errors("View/UIView/BattleMainUIView"); }
    void PlayComicToTheEnd() {
        auto* comic = Orvel::UIFramework::UIManager::Ins().FindDisplayUIView<OpeningComicUIContent>();
        auto* view = dynamic_cast<OpeningComicOverView*>(comic);
        ASSERT_NE(view, nullptr);
        // The last tap clears the current panel at once but the view closes only some time later,
        // and no frame runs in between, so this check still reads a living view.
        while (view->CurrentData()) {
            // Taps are dropped while a panel is coming in. If this fails, only the helper returns,
            // and the caller goes on.
            ASSERT_TRUE(Until([view] { return !view->ItemShowing(); }));
            view->NextClick();
        }
    }
};

TEST_F(SceneFlowTest, TheSplashLeadsHomeWithTheSimulatedAdvertisementOnTop) {
    Start();
    ASSERT_TRUE(UntilScene("Splash Scene"));
    EXPECT_TRUE(ActiveAt("SplashLoadingBlockView"));
    ASSERT_TRUE(Until([this] { return HomeLoaded(); }));
    EXPECT_TRUE(AnyRootNamed("SimulatedSplashAd"));  // home loads underneath the advertisement
    EXPECT_FALSE(ActiveAt("SplashLoadingBlockView"));
    // Home is already loaded, so this time is only for the advertisement to go away by itself.
    Seconds(3.5f);
    EXPECT_FALSE(AnyRootNamed("SimulatedSplashAd"));
    // front() is safe to write here: gtest evaluates the streamed message only when the check
    // fails, and then the list is not empty.
    EXPECT_TRUE(UnexpectedErrors().empty()) << UnexpectedErrors().front();
}

TEST_F(SceneFlowTest, TheSplashLeadsHomeWithoutAnyAdvertisement) {
    // Must come before Start, so that the splash already finds the provider without
    // advertisements.
    ADManager::Ins().SetProvider(std::make_unique<NoneADProvider>());
    Start();
    ASSERT_TRUE(Until([this] { return HomeLoaded(); }));
    EXPECT_FALSE(AnyRootNamed("SimulatedSplashAd"));
}

TEST_F(SceneFlowTest, TheMusicSettingIsAppliedAtStart) {
    // Stored before the launcher runs, so the value has to be read at start-up; no later change
    // could apply it.
    SettingData::Ins().SetMusicOpening(false);
    Start();
    Frames(2);
    EXPECT_EQ(SoundMagr::Ins()->Mixer()->GetFloat(engine::AudioMixer::MainVolume), -80.0f);
}

TEST_F(SceneFlowTest, TheBattleButtonOpensTheComicOnlyUntilItWasWatched) {
    ADManager::Ins().SetProvider(std::make_unique<NoneADProvider>());
    Start();
    ASSERT_TRUE(Until([this] { return HomeLoaded(); }));
    ASSERT_TRUE(Press("HomeMainUIView/Bottom/BattleButton"));
    // The profile is new, so the played flag is not set and the button leads to the comic.
    ASSERT_TRUE(UntilScene("OpeningComic Scene"));
    EXPECT_TRUE(ActiveAt("OpeningComicOverView"));
    EXPECT_FALSE(ActiveAt("HomeMainUIView"));  // a new scene closes every view
    PlayComicToTheEnd();
    // The flag is written only after the closing delay, and no frame has run since the last tap;
    // the wait below runs those frames.
    EXPECT_FALSE(PPW::GetBool("Played_OpeningComic"));
    ASSERT_TRUE(UntilScene("Battle Scene"));
    EXPECT_TRUE(PPW::GetBool("Played_OpeningComic"));
    ASSERT_TRUE(BattleManager::HasIns());
    // A battle begun from the button starts at the first monster, index 0, with no save attached.
    EXPECT_EQ(BattleManager::Ins()->InitData().RoleId, 1);
    EXPECT_EQ(BattleManager::Ins()->InitData().MonsterIdIndex, 0);
    EXPECT_EQ(BattleManager::Ins()->InitData().archive, nullptr);
    EXPECT_TRUE(EffectExecutor::HasIns());

    // Back home within the same profile, where the played flag is now set.
    SceneMagr::Ins()->LoadScene(std::make_shared<HomeSceneCtrlContext>());
    ASSERT_TRUE(Until([this] { return HomeLoaded(); }));
    ASSERT_TRUE(Press("HomeMainUIView/Bottom/BattleButton"));
    // If the comic came up again it would wait for taps that nobody gives, and this would time
    // out.
    ASSERT_TRUE(UntilScene("Battle Scene"));
    EXPECT_TRUE(UnexpectedErrors().empty()) << UnexpectedErrors().front();
}

TEST_F(SceneFlowTest, WithASavedBattleHomeAsksTwoFramesLaterAndYesResumesIt) {
    Core::Archive::Archive archive;
    archive._battleArchive._roleId = 1;
    // Index 4 and configuration id 3 differ on purpose in value, so mixing up the two would fail
    // the checks at the end. The index counts from 0, so the dialog speaks of level 5.
    archive._battleArchive._monsterIdIndex = 4;
    archive._battleArchive._monsterConfId = 3;
    // Saved while the store is open but before Start, so home finds the battle when it comes up.
    BattleArchiveManager::SaveArchive(archive);
    ADManager::Ins().SetProvider(std::make_unique<NoneADProvider>());
    Start();
    ASSERT_TRUE(Until([this] { return HomeLoaded(); }));
    EXPECT_FALSE(ActiveAt("CommonYesNoHasTitleDialogView"));
    // At most three frames: the question must follow home closely, though it was not there in the
    // frame home finished loading.
    ASSERT_TRUE(Until([] { return ActiveAt("CommonYesNoHasTitleDialogView"); }, 3));
    EXPECT_EQ(TextAt("CommonYesNoHasTitleDialogView/Panel/Title/Text"), "未完成的战斗");
    EXPECT_EQ(TextAt("CommonYesNoHasTitleDialogView/Panel/Content"), "你在第5关的战斗还没有结束，要继续吗？");
    EXPECT_EQ(TextAt("CommonYesNoHasTitleDialogView/Panel/Buttons/YesButton/Content/Text"), "继续战斗");
    EXPECT_EQ(TextAt("CommonYesNoHasTitleDialogView/Panel/Buttons/NoButton/Text"), "不了");
    EXPECT_FALSE(ActiveAt("CommonYesNoHasTitleDialogView/Panel/Buttons/YesButton/Content/Icon"));
    Seconds(0.4f);
    ASSERT_TRUE(Press("CommonYesNoHasTitleDialogView/Panel/Buttons/YesButton"));
    ASSERT_TRUE(UntilScene("Battle Scene"));
    const BattleInitData& data = BattleManager::Ins()->InitData();
    // The battle gets the archive itself, not only the index, which tells a resumed battle from a
    // new one.
    ASSERT_NE(data.archive, nullptr);
    EXPECT_EQ(data.MonsterIdIndex, 4);
    EXPECT_EQ(data.archive->_battleArchive._monsterConfId, 3);
}

TEST_F(SceneFlowTest, AnsweringNoKeepsTheHomeScreenAndTheSave) {
    Core::Archive::Archive archive;
    // Only the index is set; the other fields keep their defaults, and that is enough for home to
    // ask.
    archive._battleArchive._monsterIdIndex = 1;
    BattleArchiveManager::SaveArchive(archive);
    ADManager::Ins().SetProvider(std::make_unique<NoneADProvider>());
    Start();
    ASSERT_TRUE(Until([] { return ActiveAt("CommonYesNoHasTitleDialogView"); }));
    Seconds(0.4f);
    ASSERT_TRUE(Press("CommonYesNoHasTitleDialogView/Panel/Buttons/NoButton"));
    // Gives a scene change started by mistake time to show before the scene is checked.
    Seconds(1);
    EXPECT_EQ(CurrentScene(), "Home Scene");
    EXPECT_FALSE(ActiveAt("CommonYesNoHasTitleDialogView"));
    // No only closes the question; the save stays in the store.
    EXPECT_TRUE(BattleArchiveManager::HasArchive());
}

TEST_F(SceneFlowTest, WithoutASaveHomeAsksNothing) {
    ADManager::Ins().SetProvider(std::make_unique<NoneADProvider>());
    Start();
    ASSERT_TRUE(Until([this] { return HomeLoaded(); }));
    // Ten times the three frames the question is allowed with a save, so its absence is not just a
    // matter of looking too early.
    Frames(30);
    EXPECT_FALSE(ActiveAt("CommonYesNoHasTitleDialogView"));
}

}  // namespace gametest
