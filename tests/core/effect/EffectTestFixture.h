#pragma once
// The stage for effect tests: a headless Runtime with the timer and the effect executor on one
// manager object, an empty rune platform, and configuration tables from short inline JSON rows
// (InstallTable). Every program-wide piece the effects touch is reset before and after each test.
//
//   InstallTable<Conf_Rune>(R"([{"m_id":1,"m_baseDamage":10}])");
//   auto rune = PlaceRune(1, {0, 0});
//   RunQueue();                 // SortAndExecute, then frames until the queue has run empty

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigData/Conf_Effect.h"
#include "config/ConfigData/Conf_Language.h"
#include "config/TableFixture.h"
#include "core/battle/props/BaseProps.h"
#include "core/effect/EffectExecutor.h"
#include "core/rune/BaseRune.h"
#include "core/rune/GameRandomizerData.h"
#include "core/rune/RunePlatform.h"
#include "debug/DebugConsole.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/tween/CapturedLog.h"
#include "framework/common/IDebugConsoleSink.h"
#include "framework/event/EventManager.h"
#include "framework/timer/Timer.h"
#include "support/RecordingConsole.h"


class EffectTest : public ConfigTablesTest {
protected:
    static constexpr int kFramesPerSecond = 60;

    void SetUp() override {
        ConfigTablesTest::SetUp();
        _runtime = std::make_unique<engine::Runtime>();
        engine::Node& managers = engine::Node::Create("Managers");
        managers.AddComponent<GameTimer::Timer>();
        _executor = &managers.AddComponent<EffectExecutor>();
        RunePlatform::SetCurrent(std::make_unique<RunePlatform>());
        DebugConsole::SetSink(&_console);
        // Tests install the effect rows they need; none by default.
        InstallTable<ConfigData::Conf_Effect>("[]");
        InstallTable<ConfigData::Conf_Language>("[]");
    }

    // The scene goes first; the process-wide state is reset by the base.
    void TearDown() override {
        _runtime.reset();
        ConfigTablesTest::TearDown();
    }

    EffectExecutor& Executor() const { return *_executor; }
    engine::Runtime& Runtime() const { return *_runtime; }
    RunePlatform& Platform() const { return *RunePlatform::Current(); }

    void Frames(int frames) { _runtime->StepHeadless(frames); }
    // Enough headless frames for `seconds` of game time to pass, and one more.
    void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds * kFramesPerSecond)) + 1); }

    // SortAndExecute, then frames until the completion subscribers ran; false when that took
    // longer than `maxSeconds` of game time.
    bool RunQueue(float maxSeconds = 30) {
        bool done = false;
        Executor().OnEffectQueueExecuteFinish.Attach([&done] { done = true; });
        Executor().SortAndExecute();
        return _runtime->RunHeadlessUntil([&done] { return done; }, static_cast<int>(maxSeconds * kFramesPerSecond));
    }

    // A new rune of `confId` placed in `pos` (its presentation and appear effects are queued).
    std::shared_ptr<BaseRune> PlaceRune(int confId, RuneCell pos) {
        auto rune = std::make_shared<BaseRune>(confId);
        rune->SetPos(pos);
        Platform().AddOrReplaceRune(rune, {});
        return rune;
    }

    // The damage values traced on the "Damage" channel, in order.
    std::vector<std::string> DamageTraces() const { return _console.OnChannel("Damage"); }

    engine::test::CapturedLog _log;
    RecordingConsole _console;

private:
    std::unique_ptr<engine::Runtime> _runtime;
    EffectExecutor* _executor = nullptr;
};
