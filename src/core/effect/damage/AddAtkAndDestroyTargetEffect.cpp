/*
 * Removes matching runes one after another at the round begin and turns them into attack for the
 * owner. Devour first collects and orders its targets, then destroys them with a trigger and a
 * pause for each, adding up the gain, and grants the sum as one buff at the end.
 */
#include "core/effect/damage/AddAtkAndDestroyTargetEffect.h"

#include <algorithm>
#include <vector>

#include "core/effect/DamageEffectUtils.h"
#include "core/effect/RuneBasicEffectData.h"
#include "core/effect/buff/AddDamageBuff.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"
#include "framework/common/CoroutineUtils.h"
#include "core/battle/BattleManager.h"
#include "core/battle/IBattlePresentation.h"

using ConfigData::Conf_TriggerType_Enum;

AddAtkAndDestroyTargetEffect::AddAtkAndDestroyTargetEffect(const ConfigData::Conf_Effect_Struct& effectStruct)
    : BaseEffect(effectStruct) {
    CheckConfig(5, {Conf_TriggerType_Enum::ROUND_BEGIN});
}

void AddAtkAndDestroyTargetEffect::OnBeginRoleRound() {
    if (TriggerType() != Conf_TriggerType_Enum::ROUND_BEGIN || Rune() == nullptr) {
        ExecuteFinish();
        return;
    }
    StartEffectRoutine(Devour(shared_from_this()));
}

engine::Routine AddAtkAndDestroyTargetEffect::Devour(std::shared_ptr<BaseEffect>) {
    BaseRune* owner = Rune();
    // Collected before anything is removed, so the removals do not disturb the search. The shared
    // pointers keep each target alive until the routine ends, including the owner when it devours
    // itself.
    std::vector<std::shared_ptr<BaseRune>> targets;
    if (const RunePlatform* platform = RunePlatform::Current()) {
        for (const std::shared_ptr<BaseRune>& rune : platform->OwnedRune()) {
            if (RunePlatform::RuneIsInRange(owner, *rune, EffectStruct().effectRangeType()) && IDConditionIsSuccess(*rune)) {
                targets.push_back(rune);
            }
        }
    }
    const int order = Param(3);
    // Ids 3, 7, 5 become 7, 5, 3 for order 1 and 3, 5, 7 for order 2. The stable sort keeps runes
    // with equal ids in machine order.
    if (order == 1) {
        std::stable_sort(targets.begin(), targets.end(), [](const auto& a, const auto& b) { return a->ConfId() > b->ConfId(); });
    } else if (order == 2) {
        std::stable_sort(targets.begin(), targets.end(), [](const auto& a, const auto& b) { return a->ConfId() < b->ConfId(); });
    }

    const int most = Param(2);
    const int perRune = Param(4);
    std::int64_t total = 0;
    int count = 0;
    for (const std::shared_ptr<BaseRune>& target : targets) {
        ++count;
        // Damage is read just before the rune is removed, not when it was collected, so changes
        // from earlier removals in this loop count.
        total = DamageEffectUtils::SaturatingAdd(total, perRune == -1 ? target->GetDamage() : perRune);
        co_await BattleManager::Presentation().RuneTrigger(*owner, DamageEffectUtils::kTriggerTime);
        if (RunePlatform* platform = RunePlatform::Current()) platform->RemoveRune(target.get(), {});
        co_await CoroutineUtils::WaitForSeconds(RuneBasicEffectData::RemoveFromPlatformAnimTime);
        // Checked after a removal: a limit of 2 with five targets destroys two and leaves three.
        if (most != 0 && count >= most) break;
    }
    // A total of 0 or less, as when nothing matched, adds no buff.
    if (total > 0) owner->AddBuff(std::make_unique<AddDamageBuff>(*owner, this, total));
    ExecuteFinish();
}
