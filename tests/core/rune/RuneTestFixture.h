#pragma once
// The stage for rune tests: a headless Runtime with tweens, the timer and the effect executor on
// one manager object, an empty rune platform, configuration tables from short inline JSON rows
// (InstallTable), and every program-wide piece the runes touch reset before and after each test.
// RecordingEffect writes each hook it receives into a journal, so a test sees the order in which
// presentation and staged effects ran.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigData/Conf_Condition.h"
#include "config/ConfigData/Conf_Effect.h"
#include "config/ConfigData/ConfEnum.h"
#include "config/TableFixture.h"
#include "core/battle/LottoResult.h"
#include "core/battle/props/BaseProps.h"
#include "core/effect/BaseEffect.h"
#include "core/effect/EffectExecutor.h"
#include "core/rune/BaseRune.h"
#include "core/rune/GameRandomizer.h"
#include "core/rune/GameRandomizerData.h"
#include "core/rune/RunePlatform.h"
#include "debug/DebugConsole.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/tween/CapturedLog.h"
#include "engine/tween/Tweens.h"
#include "framework/common/IDebugConsoleSink.h"
#include "framework/event/EventManager.h"
#include "framework/timer/Timer.h"
#include "support/RecordingConsole.h"

// An effect that writes "<name> <TRIGGER>" into a journal for every hook and finishes at once
// (or runs `during` first, while it holds the executor).
class RecordingEffect final : public BaseEffect {
public:
    RecordingEffect(int id, std::string name, std::vector<std::string>& journal)
        : BaseEffect(ConfigData::Conf_Effect_Struct(id, {}, ConfigData::Conf_TriggerType_Enum::APPEAR, {}, {}, {}, 0)),
          _name(std::move(name)),
          _journal(journal) {}

    std::function<void()> during;

    void OnAddToPlatform() override { Record(ConfigData::Conf_TriggerType_Enum::APPEAR); }
    void OnRemoveFromPlatform() override { Record(ConfigData::Conf_TriggerType_Enum::DISAPPEAR); }
    void OnBeginRoleRound() override { Record(ConfigData::Conf_TriggerType_Enum::ROUND_BEGIN); }
    void OnLottoRuneFinish() override { Record(ConfigData::Conf_TriggerType_Enum::FINISH_SELECT); }
    void OnUsed() override { Record(ConfigData::Conf_TriggerType_Enum::USE); }
    void OnAfterRoleAttack() override { Record(ConfigData::Conf_TriggerType_Enum::AFTER_ROLE_ATTACK); }
    void OnRoleDie() override { Record(ConfigData::Conf_TriggerType_Enum::ROLE_DIE); }

private:
    void Record(ConfigData::Conf_TriggerType_Enum trigger) {
        std::string entry = _name + " " + std::string(ConfigData::EnumName(trigger));
        if (trigger == ConfigData::Conf_TriggerType_Enum::DISAPPEAR && Rune() != nullptr && Rune()->MergeReplaced()) {
            entry += " merged";
        }
        _journal.push_back(std::move(entry));
        if (during) during();
        ExecuteFinish();
    }

    std::string _name;
    std::vector<std::string>& _journal;
};


class RuneTest : public ConfigTablesTest {
protected:
    static constexpr int kFramesPerSecond = 60;

    void SetUp() override {
        ConfigTablesTest::SetUp();
        InstallTable<ConfigData::Conf_Effect>("[]");
        InstallTable<ConfigData::Conf_Condition>("[]");
        _runtime = std::make_unique<engine::Runtime>();
        engine::Tweens::Install(*_runtime);
        engine::Node& managers = engine::Node::Create("Managers");
        managers.AddComponent<GameTimer::Timer>();
        _executor = &managers.AddComponent<EffectExecutor>();
        RunePlatform::SetCurrent(std::make_unique<RunePlatform>());
        DebugConsole::SetSink(&console);
    }

    // The scene goes first; the process-wide state is reset by the base.
    void TearDown() override {
        _runtime.reset();
        ConfigTablesTest::TearDown();
    }

    EffectExecutor& Executor() const { return *_executor; }
    RunePlatform& Platform() const { return *RunePlatform::Current(); }
    engine::Runtime& Runtime() const { return *_runtime; }
    engine::Node& Managers() const { return _executor->GetNode(); }

    void Frames(int frames) { _runtime->StepHeadless(frames); }

    // SortAndExecute, then frames until the completion subscribers ran; false when that took
    // longer than `maxSeconds` of game time.
    bool RunQueue(float maxSeconds = 30) {
        bool done = false;
        Executor().OnEffectQueueExecuteFinish.Attach([&done] { done = true; });
        Executor().SortAndExecute();
        return _runtime->RunHeadlessUntil([&done] { return done; }, static_cast<int>(maxSeconds * kFramesPerSecond));
    }

    static std::shared_ptr<BaseRune> MakeRune(int confId, RuneCell pos = {}) {
        auto rune = std::make_shared<BaseRune>(confId);
        rune->SetPos(pos);
        return rune;
    }

    // A rune placed in `pos` with its presentation and appear effects run.
    // Frames until a step sequence started on the executor has ended (at most maxFrames).
    int FramesToEnd(engine::Routine routine, int maxFrames = 600) {
        engine::RoutineHandle handle = Executor().StartRoutine(std::move(routine));
        int frames = 0;
        while (handle.IsRunning() && frames < maxFrames) {
            Frames(1);
            ++frames;
        }
        return frames;
    }

    std::shared_ptr<BaseRune> PlaceRune(int confId, RuneCell pos) {
        auto rune = MakeRune(confId, pos);
        Platform().AddOrReplaceRune(rune, {});
        EXPECT_TRUE(RunQueue());
        return rune;
    }

    // A RecordingEffect added to `rune`.
    std::shared_ptr<RecordingEffect> Record(BaseRune& rune, int effectId, std::string name) {
        auto effect = std::make_shared<RecordingEffect>(effectId, std::move(name), journal);
        rune.AddEffectForTests(effect);
        return effect;
    }

    std::vector<std::string> journal;
    engine::test::CapturedLog log;
    RecordingConsole console;

private:
    std::unique_ptr<engine::Runtime> _runtime;
    EffectExecutor* _executor = nullptr;
};
