/*
 * Creates a rune on the machine when the inherited round counter allows it. Placement, round start
 * and removal all lead to TryAct, which checks the interval, free space and chance in that order
 * and draws the rune. The coroutine then pulses the owner and places the new rune.
 */
#include "core/effect/round/AddRuneRandomPosByRoundEffect.h"

#include "core/effect/DamageEffectUtils.h"
#include "core/effect/EffectUtils.h"
#include "core/effect/RuneBasicEffectData.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"
#include "framework/common/Logger.h"

using ConfigData::Conf_TriggerType_Enum;

AddRuneRandomPosByRoundEffect::AddRuneRandomPosByRoundEffect(const ConfigData::Conf_Effect_Struct& effectStruct)
    : RoundCountingEffect(effectStruct) {
    CheckConfig(4, {Conf_TriggerType_Enum::APPEAR, Conf_TriggerType_Enum::ROUND_BEGIN, Conf_TriggerType_Enum::DISAPPEAR});
}

void AddRuneRandomPosByRoundEffect::OnRemoveFromPlatform() {
    if (TriggerType() != Conf_TriggerType_Enum::DISAPPEAR || Rune() == nullptr || Rune()->MergeReplaced()) {
        ExecuteFinish();
        return;
    }
    // IntervalPassed needs a started interval. Starting it here gives 0 rounds passed, which is
    // enough for an interval of 0; with p[2] = 3 the test 0 >= 3 fails and nothing is added.
    StartIntervalNow();
    ShowCountdown();
    if (ConfRound() != 0) Logger::Error("从机台移除时,前置回合数必须是0");
    TryAct();
}

void AddRuneRandomPosByRoundEffect::TryAct() {
    const RunePlatform* platform = RunePlatform::Current();
    if (Rune() == nullptr || platform == nullptr || !IntervalPassed()) {
        ExecuteFinish();
        return;
    }
    // The restart comes before the checks below, so a full machine or a failed roll also uses up
    // the interval.
    RestartInterval();
    if (platform->IsFull()) {
        ExecuteFinish();
        return;
    }
    // With p[3] = 30 and a probability addition of 20 the roll is made at 50 %.
    if (!EffectUtils::RollPercent(Param(3) + Rune()->BuffEffectData().ProbabilityAddition)) {
        Logger::LogFormat("EffectID: {0},添加失败(概率)", Id());
        ExecuteFinish();
        return;
    }
    std::shared_ptr<BaseRune> made = EffectUtils::DrawOne(Param(0), Param(1));
    if (made == nullptr) {
        Logger::ErrorFormat("EffectID: {0},随机到空了?", Id());
        ExecuteFinish();
        return;
    }
    StartEffectRoutine(AddRune(shared_from_this(), std::move(made)));
}

engine::Routine AddRuneRandomPosByRoundEffect::AddRune(std::shared_ptr<BaseEffect>, std::shared_ptr<BaseRune> rune) {
    co_await DamageEffectUtils::OwnerTrigger(*this);
    // The cell is chosen after the pulse, so it reflects the machine as it is then.
    EffectUtils::PlaceOnRandomEmptyCell(std::move(rune));
    co_await EffectUtils::WaitSeconds(RuneBasicEffectData::AddToPlatformAnimTime);
    ExecuteFinish();
}
