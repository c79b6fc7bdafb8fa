/*
 * Builds a complete headless battle around each test and takes it down again. SetUp prepares the
 * global state, the store, the log and the component registry before it creates the runtime and
 * the environment that depend on them. A test then installs its tables, calls StartBattle and
 * moves time forward with the RunUntil helpers or Spin, because frames pass only when they are
 * stepped. State changes come back through an event listener, and analytics are read back from the
 * file on disk. The advertising settings are one shared object, so a test can change them in the
 * middle of a battle.
 */
#pragma once
// A battle test: the shipped content (tables a test installs with InstallTable win), a fresh
// persistent store and analytics file in a temporary profile, the headless environment of the
// simulator (its player answers the dialogs; a test switches off what it drives itself) and an
// advertising provider the test controls. Every battle moment is recorded in States().

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/simulator/SimulatedBattle.h"
#include "app/simulator/SimulatedPlayer.h"
#include "app/simulator/SimulationEnvironment.h"
#include "core/rune/ConfCanUsedEffectDataCache.h"
#include "config/ConfMonsterDataCache.h"
#include "config/ConfPropsDataCache.h"
#include "config/ConfRoleLvDataCache.h"
#include "config/ConfRuneDataCache.h"
#include "config/ConfScreenShockDataCache.h"
#include "config/ConfigData/Conf_GameConst.h"
#include "config/ConfigData/Conf_Monster.h"
#include "config/ConfigTestSupport.h"
#include "config/TableFixture.h"
#include "core/archive/PlayerData.h"
#include "core/archive/SettingData.h"
#include "core/battle/BattleManager.h"
#include "core/battle/BattleStateEnum.h"
#include "core/battle/LottoResult.h"
#include "core/battle/props/BaseProps.h"
#include "core/effect/EffectExecutor.h"
#include "core/rune/BaseRune.h"
#include "core/rune/GameRandomizerData.h"
#include "core/rune/RunePlatform.h"
#include "core/battle/BattleComponents.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/Assets.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/scene/GameSystems.h"
#include "engine/random/Random.h"
#include "engine/store/Prefs.h"
#include "framework/timer/Timer.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"
#include "services/ad/ADManager.h"
#include "services/analytics/AppEventsAnalytics.h"

// Rewarded videos as the test wants them: loaded or not, watched to the end or not.
class TestADProvider final : public IADProvider {
public:
    // One instance is shared by the test, the provider and each video, so a change reaches videos
    // that were loaded earlier. The provider reads loads when a video is requested, while watched
    // is read when it is shown.
    struct Settings {
        bool loads = true;
        bool watched = true;
        // Counts videos that were started, including those not watched to the end.
        int shown = 0;
    };

    explicit TestADProvider(std::shared_ptr<Settings> settings) : _settings(std::move(settings)) {}

    std::string_view Name() const override { return "test"; }
    // Reports success inside the call itself, so no frames have to be stepped before the provider
    // is ready.
    void Init(const ADSdkConfig&, std::function<void(bool, const std::string&)> done) override { done(true, "test"); }
    // The splash never arrives in a battle test.
    void LoadSplashAd(const SplashAdRequest&, std::function<void(std::shared_ptr<ISplashAd>)>, FailCallback) override {}
    // Answers before returning, with exactly one of the two callbacks.
    void LoadRewardVideoAd(const RewardAdRequest&, std::function<void(std::shared_ptr<IRewardVideoAd>)> onLoaded,
                           FailCallback onFailed) override {
        if (_settings->loads) onLoaded(std::make_shared<Video>(_settings));
        else onFailed(2, "no video in tests");
    }

private:
    class Video final : public IRewardVideoAd {
    public:
        explicit Video(std::shared_ptr<Settings> settings) : _settings(std::move(settings)) {}
        // The reward verdict is given before the close, so a close handler already knows whether
        // the video counted. Either callback may be empty and is then skipped.
        void Show(std::function<void(bool)> onRewardVerify, std::function<void()> onClose) override {
            ++_settings->shown;
            if (onRewardVerify) onRewardVerify(_settings->watched);
            if (onClose) onClose();
        }

    private:
        std::shared_ptr<Settings> _settings;
    };

    std::shared_ptr<Settings> _settings;
};

class BattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test in the same process may have left in global objects, before
        // anything new is set up on top of it.
        engine::GlobalState::ResetAll();
        std::string error;
        // A fatal failure here ends this SetUp early, and TearDown still runs. This is why
        // TearDown checks the environment before using it.
        ASSERT_TRUE(engine::Prefs::Open(_profile.Path() / "prefs.sqlite", &error)) << error;
        // A fixed seed makes the random draws repeatable. Seed() is virtual, and as the object is
        // fully built by now, a derived fixture's override is the one called.
        engine::Random::Seed(Seed());
        ASSERT_TRUE(AppEventsAnalytics::OpenFileSink(_profile.Path(), "test"));
        engine::Assets::SetRoots({RR_ASSET_DIR, RR_GENERATED_ASSET_DIR});
        engine::ComponentRegistry& registry = engine::ComponentRegistry::Default();
        engine::RegisterAnimComponents(registry);
        RegisterBattleComponents(registry);
        _runtime = std::make_unique<engine::Runtime>();
        GameSystems::Install(*_runtime);
        // The environment works on the runtime it is given by reference, so the runtime is created
        // first and destroyed last.
        _environment = std::make_unique<SimulationEnvironment>(*_runtime, std::make_unique<TestADProvider>(_ads));
        Orvel::Event::EventManager::AddListener<BattleStateChangedEve>(this, &BattleTest::OnStateChanged);
    }

    void TearDown() override {
        // The listener goes first, so that taking the battle down cannot add entries to the
        // recorded states.
        Orvel::Event::EventManager::RemoveListener<BattleStateChangedEve>(this, &BattleTest::OnStateChanged);
        _battle.reset();
        // One more frame lets the removal of the battle's scene finish while the runtime still
        // exists.
        if (_environment) _environment->Runtime().StepHeadless();
        _environment.reset();
        _runtime.reset();
        engine::GlobalState::ResetAll();
        engine::Prefs::Close();
    }

    virtual std::uint64_t Seed() const { return 424242; }

    // Rebuilds the advertisements with the current settings (a loaded video stays loaded otherwise).
    void ResetAds(bool videoLoads) {
        // The flag is set before the manager is rebuilt, so that loads requested from Init onwards
        // already follow it. The provider has to be in place before Init is called.
        _ads->loads = videoLoads;
        ADManager::ResetState();
        ADManager::Ins().SetProvider(std::make_unique<TestADProvider>(_ads));
        ADManager::Ins().Init();
    }

    // Game constants with the shipped values except the two offer rates.
    static void InstallGameConst(int runeSelectRate, int propsSelectRate) {
        // The installed table takes the place of the shipped one, so all seven rows are written
        // out and not just the two that change. Values are strings in this table, including the
        // numbers.
        InstallTable<ConfigData::Conf_GameConst>(
            R"([{"m_id":1,"m_enumName":"IntervalTime","m_val":"0.2"},
                {"m_id":2,"m_enumName":"RuneSelectRate","m_val":")" + std::to_string(runeSelectRate) + R"("},
                {"m_id":3,"m_enumName":"PropsSelectRate","m_val":")" + std::to_string(propsSelectRate) + R"("},
                {"m_id":4,"m_enumName":"VibrateMilliseconds","m_val":"80"},
                {"m_id":5,"m_enumName":"VibrateAmplitudeRate","m_val":"0.5"},
                {"m_id":6,"m_enumName":"VideoRewardRefreshCount","m_val":"2"},
                {"m_id":7,"m_enumName":"GuideMinIdleTime","m_val":"0.5"}])");
    }

    SimulatedPlayer& Player() { return _environment->Player(); }
    SimulatedPlayer::Choices& Choices() { return Player().MutableChoices(); }
    engine::Runtime& Runtime() { return _environment->Runtime(); }
    // Valid from StartBattle until EndBattle. The pointer is not checked, so a call outside that
    // span dereferences null.
    BattleManager& Battle() { return _battle->Battle(); }

    // A new battle (or one resuming `archive`), its player reset.
    void StartBattle(std::shared_ptr<Core::Archive::Archive> archive = nullptr) {
        // The old battle is removed before the states are cleared, so anything it reports while
        // ending does not count towards the new one.
        if (_battle) EndBattle();
        _states.clear();
        Player().BeginBattle(std::nullopt);
        _battle = std::make_unique<SimulatedBattle>(_environment->Dialogs());
        _battle->Start(std::move(archive));
    }

    // Destroys the battle's scene (as leaving the battle scene does).
    void EndBattle() {
        _battle.reset();
        Runtime().StepHeadless();
    }

    // The default of 36000 frames is ten minutes at 60 frames a second. The result tells whether
    // the condition was met, so callers assert on it.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 60 * 600) {
        return Runtime().RunHeadlessUntil(done, maxFrames);
    }
    bool RunUntilState(BattleStateEnum state, int maxFrames = 60 * 600) {
        // This looks at the current state, so one that is entered and left between two checks can
        // be missed. Entered() still counts it.
        return RunUntil([this, state] { return _battle && Battle().BattleState() == state; }, maxFrames);
    }
    // Runs until the effect queue has nothing running, waiting or staged.
    bool RunUntilEffectsIdle(int maxFrames = 60 * 60) {
        return RunUntil(
            [] {
                // HasIns is asked first, and a missing executor counts as idle.
                const EffectExecutor* executor = EffectExecutor::HasIns() ? EffectExecutor::Ins() : nullptr;
                return !executor || (!executor->IsExecuting() && !executor->IsStartPending() && executor->QueuedCount() == 0);
            },
            maxFrames);
    }

    // From RoleRound: spins and presents the spin as the battle screen would.
    void Spin() {
        // A failed ASSERT leaves only this function, and the calling test goes on to its next
        // line. The check also catches a spin asked for outside the player's turn.
        ASSERT_EQ(Battle().BattleState(), BattleStateEnum::RoleRound);
        Battle().StartLotto();
        ASSERT_EQ(Battle().BattleState(), BattleStateEnum::Lotto);
        const float presentation = SimulatedPlayer::SpinPresentationSeconds(Battle());
        // The presentation time is turned into frames at 60 a second. For example, 1.51 seconds
        // give 90.6, cut to 90, and the two extra frames make 92, which covers the part lost in
        // rounding.
        const int frames = static_cast<int>(presentation * 60) + 2;
        Runtime().StepHeadless(frames);
        // The battle stays in Lotto until it is told that the presentation is over, so without
        // this call the round would stop here.
        Battle().LottoFinish();
    }

    // How many times the battle entered `state` since the battle started.
    int Entered(BattleStateEnum state) const { return static_cast<int>(std::count(_states.begin(), _states.end(), state)); }
    const std::vector<BattleStateEnum>& States() const { return _states; }

    // The analytics entries written so far, in order.
    std::vector<nlohmann::json> AnalyticsEntries() const {
        // The whole file is read again on each call, one JSON object per line, so the result is a
        // snapshot and does not grow later. A file that cannot be opened gives an empty list.
        std::vector<nlohmann::json> entries;
        std::ifstream in(_profile.Path() / AppEventsAnalytics::LogFileName);
        std::string line;
        while (std::getline(in, line)) entries.push_back(nlohmann::json::parse(line));
        return entries;
    }
    int AnalyticsCount(std::string_view type, std::string_view adPos = "") const {
        int count = 0;
        for (const nlohmann::json& entry : AnalyticsEntries()) {
            if (entry["eventType"] != type) continue;
            // An empty adPos accepts each entry of the type. Otherwise an entry without the key
            // reads as an empty string and is left out.
            if (!adPos.empty() && entry["eventData"].value("adPos", "") != adPos) continue;
            ++count;
        }
        return count;
    }

    // Created with the fixture, before SetUp, so the provider made there and the test hold the
    // same object.
    std::shared_ptr<TestADProvider::Settings> _ads = std::make_shared<TestADProvider::Settings>();

private:
    void OnStateChanged(const BattleStateChangedEve* e) {
        if (e) _states.push_back(e->To());
    }

    // Declared before the runtime, environment and battle, so the folder is destroyed after them.
    ConfigTest::TempFolder _profile;
    std::unique_ptr<engine::Runtime> _runtime;
    std::unique_ptr<SimulationEnvironment> _environment;
    std::unique_ptr<SimulatedBattle> _battle;
    std::vector<BattleStateEnum> _states;
};
