/*
 * Destroys matching runes and turns their number into a single hit. Both hooks check the trigger
 * and start Run, which keeps the effect alive around the virtual Effect. Effect walks a copy of
 * the rune list, removes the owning rune after the others, and then animates and strikes. Derived
 * classes can replace the two animation steps and leave the counting and damage alone.
 */
#include "core/effect/damage/MultiplyDamageByDestroyTargetCountEffect.h"

#include <vector>

#include "core/effect/DamageEffectUtils.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"
#include "framework/common/CoroutineUtils.h"
#include "core/battle/BattleManager.h"
#include "core/battle/IBattlePresentation.h"

using ConfigData::Conf_TriggerType_Enum;

MultiplyDamageByDestroyTargetCountEffect::MultiplyDamageByDestroyTargetCountEffect(
    const ConfigData::Conf_Effect_Struct& effectStruct)
    : BaseEffect(effectStruct) {
    CheckConfig(4, {Conf_TriggerType_Enum::AFTER_ROLE_ATTACK, Conf_TriggerType_Enum::DISAPPEAR});
}

void MultiplyDamageByDestroyTargetCountEffect::OnAfterRoleAttack() {
    if (TriggerType() != Conf_TriggerType_Enum::AFTER_ROLE_ATTACK || Rune() == nullptr) {
        ExecuteFinish();
        return;
    }
    StartEffectRoutine(Run(shared_from_this()));
}

void MultiplyDamageByDestroyTargetCountEffect::OnRemoveFromPlatform() {
    if (TriggerType() != Conf_TriggerType_Enum::DISAPPEAR || Rune() == nullptr || Rune()->MergeReplaced()) {
        ExecuteFinish();
        return;
    }
    StartEffectRoutine(Run(shared_from_this()));
}

// Effect takes no handle of its own, so the shared reference held in this frame is what protects
// it, overrides included, across its waits.
engine::Routine MultiplyDamageByDestroyTargetCountEffect::Run(std::shared_ptr<BaseEffect>) { co_await Effect(); }

engine::Routine MultiplyDamageByDestroyTargetCountEffect::Effect() {
    BaseRune* owner = Rune();
    const int most = Param(3);
    int count = 0;
    bool hasSelf = false;
    const RunePlatform* platform = RunePlatform::Current();
    // A copy is needed because RemoveRune and the wait can change the platform's list during the
    // loop; its shared handles also keep removed runes valid.
    const std::vector<std::shared_ptr<BaseRune>> snapshot = platform != nullptr ? platform->OwnedRune() : std::vector<std::shared_ptr<BaseRune>>{};
    for (const std::shared_ptr<BaseRune>& rune : snapshot) {
        if (!RunePlatform::RuneIsInRange(owner, *rune, EffectStruct().effectRangeType()) || !IDConditionIsSuccess(*rune)) {
            continue;
        }
        // The owner is only noted here and removed after the loop, since the range test and the
        // trigger animation still use it.
        if (rune.get() == owner) {
            hasSelf = true;
            continue;
        }
        // Played once, before the first removal, and not at all when no other rune matches.
        if (count == 0) co_await BattleManager::Presentation().RuneTrigger(*owner, DamageEffectUtils::kTriggerTime);
        // Read again after the wait: the battle may have ended meanwhile.
        if (RunePlatform* current = RunePlatform::Current()) current->RemoveRune(rune.get(), {});
        ++count;
        if (most != 0 && count >= most) break;
    }
    if (hasSelf) {
        ++count;
        if (RunePlatform* current = RunePlatform::Current()) current->RemoveRune(owner, {});
    }
    if (count > 0) {
        co_await EffectAnimBeforeDestroyTarget();
        co_await CoroutineUtils::WaitForSeconds(DamageEffectUtils::kAfterStrikeWait);
    }
    // Three destroyed runes with p[2] = 4 give 12.
    const std::int64_t damage = DamageEffectUtils::SaturatingMultiply(count, Param(2));
    // With nothing destroyed, or p[2] at zero or below, there is no projectile and no hit;
    // removals already made stand.
    if (damage <= 0) {
        ExecuteFinish();
        co_return;
    }
    co_await EffectAnimAfterDestroyTarget();
    DamageEffectUtils::Trace(damage, *this);
    DamageEffectUtils::DealDamage(damage);
    co_await CoroutineUtils::WaitForSeconds(DamageEffectUtils::kAfterStrikeWait);
    ExecuteFinish();
}

// The co_return makes this empty step a coroutine, so Effect can await it just like an override
// that animates.
engine::Routine MultiplyDamageByDestroyTargetCountEffect::EffectAnimBeforeDestroyTarget() { co_return; }

// Awaited to its end, so the damage comes after the projectile.
engine::Routine MultiplyDamageByDestroyTargetCountEffect::EffectAnimAfterDestroyTarget() {
    co_await BasicEffectAnim(Source());
}
