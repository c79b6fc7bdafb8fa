/*
 * Swaps the owning rune into a spin result that does not hold it yet. The hook runs the checks and
 * takes the first acceptable pick in list order; the coroutine plays the animations and then
 * changes the result. Each path ends in ExecuteFinish, called either by the hook or at the end of
 * the coroutine.
 */
#include "core/effect/lotto/ReplaceTargetInLottoResultEffect.h"

#include "core/battle/BattleManager.h"
#include "core/battle/IBattlePresentation.h"
#include "core/battle/LottoResult.h"
#include "core/effect/DamageEffectUtils.h"
#include "core/effect/EffectUtils.h"
#include "core/effect/lotto/LottoResultAccess.h"
#include "framework/common/Logger.h"

using ConfigData::Conf_TriggerType_Enum;

ReplaceTargetInLottoResultEffect::ReplaceTargetInLottoResultEffect(const ConfigData::Conf_Effect_Struct& effectStruct)
    : BaseEffect(effectStruct) {
    CheckConfig(3, {Conf_TriggerType_Enum::FINISH_SELECT});
}

void ReplaceTargetInLottoResultEffect::OnLottoRuneFinish() {
    LottoResult* result = LottoResultAccess::Current();
    if (TriggerType() != Conf_TriggerType_Enum::FINISH_SELECT || result == nullptr) {
        ExecuteFinish();
        return;
    }
    BaseRune* owner = Rune();
    if (owner == nullptr) {
        Logger::Error("ReplaceTargetInLottoResultEffect只支持符文使用");
        ExecuteFinish();
        return;
    }
    // A rune that is already among the picks must not enter the list a second time.
    if (LottoResultAccess::Contains(*result, *owner)) {
        ExecuteFinish();
        return;
    }
    const bool onlyWeaker = Param(2) == 1;
    for (const std::shared_ptr<BaseRune>& pick : result->RuneList()) {
        // The comparison is strict: with p[2] = 1 and an owner of damage 5, a pick of 5 is passed
        // over and a pick of 4 is taken.
        if (!IDConditionIsSuccess(*pick) || (onlyWeaker && pick->GetDamage() >= owner->GetDamage())) continue;
        // The shared pointer sits in the coroutine's frame and keeps this effect alive across the
        // waits.
        StartEffectRoutine(Replace(shared_from_this(), pick));
        return;
    }
    ExecuteFinish();
}

engine::Routine ReplaceTargetInLottoResultEffect::Replace(std::shared_ptr<BaseEffect>, std::shared_ptr<BaseRune> target) {
    BaseRune& owner = *Rune();
    IBattlePresentation& presentation = BattleManager::Presentation();
    LottoResult* result = LottoResultAccess::Current();
    const int index = result != nullptr ? LottoResultAccess::IndexOf(*result, *target) : 0;
    co_await presentation.RuneTrigger(owner, DamageEffectUtils::kTriggerTime);
    co_await presentation.RuneReplaceSelect(owner, index, kReplaceSelectTime);
    // The animations suspend the coroutine, so the result and the target's place in it are looked
    // up again. If the target is gone, nothing is replaced and the turn just ends.
    result = LottoResultAccess::Current();
    if (result != nullptr && LottoResultAccess::Contains(*result, *target)) {
        result->ReplaceSelectedRune(target.get(), LottoResultAccess::Shared(owner));
        presentation.RuneClearSelectLight(target->Pos());
        co_await presentation.RuneSelected(owner, 1, true);
        co_await EffectUtils::WaitSeconds(kFinalWait);
    }
    ExecuteFinish();
}
