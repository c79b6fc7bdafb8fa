/*
 * Walks the runes in a coroutine and raises the bullet counter of each matching gun step by step,
 * finishing after the last gun.
 */
#include "core/effect/bullet/SupplementBulletEffect.h"

#include "core/effect/DamageEffectUtils.h"
#include "core/effect/EffectUtils.h"
#include "core/rune/BaseRune.h"

using ConfigData::Conf_TriggerType_Enum;

SupplementBulletEffect::SupplementBulletEffect(const ConfigData::Conf_Effect_Struct& effectStruct) : BaseEffect(effectStruct) {
    CheckConfig(3, {Conf_TriggerType_Enum::ROUND_BEGIN});
}

void SupplementBulletEffect::OnBeginRoleRound() {
    if (TriggerType() != Conf_TriggerType_Enum::ROUND_BEGIN || Rune() == nullptr) {
        ExecuteFinish();
        return;
    }
    StartEffectRoutine(Run(shared_from_this()));
}

engine::Routine SupplementBulletEffect::Run(std::shared_ptr<BaseEffect>) {
    for (const std::shared_ptr<BaseRune>& rune : EffectUtils::Snapshot()) {
        // An empty gun, at 0, is still reloaded; only a negative counter is skipped.
        if (!IDConditionIsSuccess(*rune) || rune->EffectNeedBulletNum() < 0) continue;
        co_await DamageEffectUtils::OwnerTrigger(*this);
        // With p[2] = 3, a gun takes three waits of 0.1 s plus the closing 0.3 s, on top of the
        // owner's trigger.
        for (int i = 0; i < Param(2); ++i) {
            rune->SetEffectNeedBulletNum(rune->EffectNeedBulletNum() + 1);
            co_await EffectUtils::WaitSeconds(kPerBulletWait);
        }
        co_await EffectUtils::WaitSeconds(kPerRuneWait);
    }
    ExecuteFinish();
}
