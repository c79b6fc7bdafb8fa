/*
 * Adds a random rune and then judges it, which may cost the owner its place. OnBeginRoleRound
 * makes the chance roll before any routine starts, so a failed roll ends the turn at once. In Run,
 * the pointer added carries the outcome: it is null when the machine was full, nothing was drawn
 * or placement failed, and then the owner stays.
 */
#include "core/effect/spawn/OnRandomAddRuneIsDemonDestroySelfEffect.h"

#include "core/effect/DamageEffectUtils.h"
#include "core/effect/EffectUtils.h"
#include "core/effect/RuneBasicEffectData.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"

using ConfigData::Conf_TriggerType_Enum;

OnRandomAddRuneIsDemonDestroySelfEffect::OnRandomAddRuneIsDemonDestroySelfEffect(const ConfigData::Conf_Effect_Struct& effectStruct)
    : BaseEffect(effectStruct) {
    CheckConfig(5, {Conf_TriggerType_Enum::ROUND_BEGIN});
}

void OnRandomAddRuneIsDemonDestroySelfEffect::OnBeginRoleRound() {
    if (TriggerType() != Conf_TriggerType_Enum::ROUND_BEGIN || Rune() == nullptr || !EffectUtils::RollRealPercent(static_cast<float>(Param(2)))) {
        ExecuteFinish();
        return;
    }
    StartEffectRoutine(Run(shared_from_this()));
}

engine::Routine OnRandomAddRuneIsDemonDestroySelfEffect::Run(std::shared_ptr<BaseEffect>) {
    std::shared_ptr<BaseRune> added;
    if (const RunePlatform* platform = RunePlatform::Current(); platform != nullptr && !platform->IsFull()) {
        added = EffectUtils::DrawOne(Param(0), Param(1), true);
    }
    if (added != nullptr) {
        co_await DamageEffectUtils::OwnerTrigger(*this);
        // Clearing the pointer keeps a rune that never reached the machine from destroying the
        // owner.
        if (!EffectUtils::PlaceOnRandomEmptyCell(added)) added.reset();
        co_await EffectUtils::WaitSeconds(RuneBasicEffectData::AddToPlatformAnimTime);
    }
    // The 3 and 4 are parameter positions: they select the filter p[3], p[4].
    if (added != nullptr && IDConditionIsSuccess(*added, 3, 4)) {
        co_await EffectUtils::WaitSeconds(kBeforeSelfDestroyWait);
        // The owner may have left its cell during the waits.
        if (RunePlatform* platform = RunePlatform::Current(); platform != nullptr && platform->Item(Rune()->Pos()) == Rune()) {
            platform->RemoveRune(Rune(), {});
        }
        co_await EffectUtils::WaitSeconds(RuneBasicEffectData::RemoveFromPlatformAnimTime);
    }
    ExecuteFinish();
}
