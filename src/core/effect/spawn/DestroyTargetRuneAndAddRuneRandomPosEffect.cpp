/*
 * Alternates between destroying a matching rune and trying to refill the machine, all in one
 * routine per round. Run walks a list taken at the start and awaits each removal before it calls
 * AddAttempt p[2] times, so the freed cell is available to the new runes. Each step is awaited,
 * which keeps the animations in sequence.
 */
#include "core/effect/spawn/DestroyTargetRuneAndAddRuneRandomPosEffect.h"

#include "core/effect/DamageEffectUtils.h"
#include "core/effect/EffectUtils.h"
#include "core/effect/RuneBasicEffectData.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"
#include "framework/common/Logger.h"

using ConfigData::Conf_TriggerType_Enum;

DestroyTargetRuneAndAddRuneRandomPosEffect::DestroyTargetRuneAndAddRuneRandomPosEffect(const ConfigData::Conf_Effect_Struct& effectStruct)
    : BaseEffect(effectStruct) {
    CheckConfig(7, {Conf_TriggerType_Enum::ROUND_BEGIN});
}

void DestroyTargetRuneAndAddRuneRandomPosEffect::OnBeginRoleRound() {
    if (TriggerType() != Conf_TriggerType_Enum::ROUND_BEGIN || Rune() == nullptr) {
        ExecuteFinish();
        return;
    }
    StartEffectRoutine(Run(shared_from_this()));
}

engine::Routine DestroyTargetRuneAndAddRuneRandomPosEffect::Run(std::shared_ptr<BaseEffect>) {
    int count = 0;
    // Because the list is copied up front, runes added by AddAttempt are not candidates until the
    // next round's run.
    for (const std::shared_ptr<BaseRune>& rune : EffectUtils::Snapshot()) {
        if (!IDConditionIsSuccess(*rune) || !RunePlatform::RuneIsInRange(Rune(), *rune, EffectStruct().effectRangeType())) continue;
        ++count;
        co_await DamageEffectUtils::OwnerTrigger(*this);
        if (RunePlatform* platform = RunePlatform::Current(); platform != nullptr && platform->Item(rune->Pos()) == rune.get()) {
            platform->RemoveRune(rune.get(), {});
        }
        co_await EffectUtils::WaitSeconds(RuneBasicEffectData::RemoveFromPlatformAnimTime);
        for (int attempt = 0; attempt < Param(2); ++attempt) {
            co_await AddAttempt();
            // Follows failed attempts too: with p[2] = 3, the pauses alone take 0.3 s per
            // destroyed rune.
            co_await EffectUtils::WaitSeconds(kAttemptWait);
        }
        // Checked after the destruction: with p[6] = 2, count 1 goes on to the next match and
        // count 2 stops. A p[6] of 0 still destroys one.
        if (count >= Param(6)) break;
    }
    ExecuteFinish();
}

engine::Routine DestroyTargetRuneAndAddRuneRandomPosEffect::AddAttempt() {
    const RunePlatform* platform = RunePlatform::Current();
    if (platform == nullptr || platform->IsFull() || !EffectUtils::RollPercent(Param(5))) co_return;
    std::shared_ptr<BaseRune> made = EffectUtils::DrawOne(Param(3), Param(4));
    if (made == nullptr) {
        Logger::ErrorFormat("EffectID: {0},随机到空了?", Id());
        co_return;
    }
    EffectUtils::PlaceOnRandomEmptyCell(std::move(made));
    co_await EffectUtils::WaitSeconds(RuneBasicEffectData::AddToPlatformAnimTime);
}
