/*
 * Removes runes from the machine, either through the inherited round counter or directly when a
 * tool rune is used. In the counted case TryAct checks the interval and rolls the chance, and a
 * coroutine then walks the machine and removes the matching runes one after another. The USE case
 * bypasses interval, chance and filter.
 */
#include "core/effect/round/DestroyTargetByRoundEffect.h"

#include "core/effect/DamageEffectUtils.h"
#include "core/effect/EffectUtils.h"
#include "core/effect/RuneBasicEffectData.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"

using ConfigData::Conf_TriggerType_Enum;

DestroyTargetByRoundEffect::DestroyTargetByRoundEffect(const ConfigData::Conf_Effect_Struct& effectStruct)
    : RoundCountingEffect(effectStruct) {
    CheckConfig(5, {Conf_TriggerType_Enum::APPEAR, Conf_TriggerType_Enum::ROUND_BEGIN, Conf_TriggerType_Enum::DISAPPEAR,
                    Conf_TriggerType_Enum::USE});
}

void DestroyTargetByRoundEffect::OnRemoveFromPlatform() {
    if (TriggerType() != Conf_TriggerType_Enum::DISAPPEAR || (Rune() != nullptr && Rune()->MergeReplaced())) {
        ExecuteFinish();
        return;
    }
    // The interval that began at placement still applies: placed in round 4 with p[2] = 3 and no
    // reduction, a rune that leaves in round 6 has waited 2 rounds and destroys nothing.
    TryAct();
}

void DestroyTargetByRoundEffect::OnUsed() {
    BaseRune* tool = Rune();
    RunePlatform* platform = RunePlatform::Current();
    if (TriggerType() == Conf_TriggerType_Enum::USE && tool != nullptr && platform != nullptr) {
        // The tool carries the position it is used on. The second test keeps it from removing
        // itself when it is the rune on that cell.
        if (BaseRune* occupant = platform->Item(tool->Pos()); occupant != nullptr && occupant != tool) {
            platform->RemoveRune(occupant, {});
        }
    }
    ExecuteFinish();
}

void DestroyTargetByRoundEffect::TryAct() {
    if (!IntervalPassed()) {
        ExecuteFinish();
        return;
    }
    RestartInterval();
    const int addition = Rune() != nullptr ? Rune()->BuffEffectData().ProbabilityAddition : 0;
    // One roll decides the whole action, not each target, and a failed roll has already restarted
    // the interval.
    if (!EffectUtils::RollPercent(Param(4) + addition)) {
        ExecuteFinish();
        return;
    }
    StartEffectRoutine(TryDestroyTarget(shared_from_this()));
}

engine::Routine DestroyTargetByRoundEffect::TryDestroyTarget(std::shared_ptr<BaseEffect>) {
    const int most = Param(3);
    int count = 0;
    for (const std::shared_ptr<BaseRune>& rune : EffectUtils::Snapshot()) {
        if (!IDConditionIsSuccess(*rune) || !RunePlatform::RuneIsInRange(Rune(), *rune, EffectStruct().effectRangeType()) ||
            !TargetGroupTypeConditionIsSuccess(*rune)) {
            continue;
        }
        // The pulse waits for the first match, so the owner stays still when there is nothing to
        // destroy.
        if (count == 0) co_await DamageEffectUtils::OwnerTrigger(*this);
        // The snapshot was taken before the waits. A rune is removed only if it still occupies its
        // cell, since another may stand there by now.
        if (RunePlatform* platform = RunePlatform::Current(); platform != nullptr && platform->Item(rune->Pos()) == rune.get()) {
            platform->RemoveRune(rune.get(), {});
        }
        co_await EffectUtils::WaitSeconds(RuneBasicEffectData::RemoveFromPlatformAnimTime);
        ++count;
        if (most > 0 && count >= most) break;
    }
    ExecuteFinish();
}
