/*
 * Lets an unpicked rune take over one pick of the finished spin. OnLottoRuneFinish makes the
 * checks and chooses the pick; Absorb then adds the buff, changes the spin result and the machine,
 * and plays the moves. Since the battle can change during each wait, Absorb fetches the result
 * again before altering it.
 */
#include "core/effect/lotto/AbsorbReplaceEffect.h"

#include "core/battle/BattleManager.h"
#include "core/battle/IBattlePresentation.h"
#include "core/battle/LottoResult.h"
#include "core/effect/DamageEffectUtils.h"
#include "core/effect/EffectUtils.h"
#include "core/effect/buff/AddDamageBuff.h"
#include "core/effect/lotto/LottoResultAccess.h"
#include "core/rune/RunePlatform.h"
#include "framework/common/Logger.h"

using ConfigData::Conf_TriggerType_Enum;

AbsorbReplaceEffect::AbsorbReplaceEffect(const ConfigData::Conf_Effect_Struct& effectStruct) : BaseEffect(effectStruct) {
    CheckConfig(3, {Conf_TriggerType_Enum::FINISH_SELECT});
}

void AbsorbReplaceEffect::OnLottoRuneFinish() {
    LottoResult* result = LottoResultAccess::Current();
    if (TriggerType() != Conf_TriggerType_Enum::FINISH_SELECT || result == nullptr) {
        ExecuteFinish();
        return;
    }
    if (Rune() == nullptr) {
        Logger::Error("AbsorbReplaceEffect只支持符文使用");
        ExecuteFinish();
        return;
    }
    if (LottoResultAccess::Contains(*result, *Rune())) {
        ExecuteFinish();
        return;
    }
    // The first match in pick order is taken and the search ends, so one run absorbs at most one
    // pick.
    for (const std::shared_ptr<BaseRune>& pick : result->RuneList()) {
        if (!IDConditionIsSuccess(*pick)) continue;
        StartEffectRoutine(Absorb(shared_from_this(), pick));
        return;
    }
    ExecuteFinish();
}

// The shared `target` keeps the absorbed rune valid after both the spin result and the machine
// have let go of it.
engine::Routine AbsorbReplaceEffect::Absorb(std::shared_ptr<BaseEffect>, std::shared_ptr<BaseRune> target) {
    BaseRune& owner = *Rune();
    IBattlePresentation& presentation = BattleManager::Presentation();
    co_await presentation.RuneTrigger(owner, DamageEffectUtils::kTriggerTime);
    // The bonus is the pick's damage at this moment, so a pick worth 7 adds 7. It is granted
    // before the flight and stays even if the replacement is given up below.
    owner.AddBuff(std::make_unique<AddDamageBuff>(owner, this, target->GetDamage()));
    LottoResult* result = LottoResultAccess::Current();
    // The slot is noted now because the target can no longer be found in the picks once it is
    // replaced, and the select animation still needs it.
    const int index = result != nullptr ? LottoResultAccess::IndexOf(*result, *target) : -1;
    co_await presentation.RuneMoveAway(owner, *target, kMoveTime);
    result = LottoResultAccess::Current();
    // If the result or the pick vanished during the flight, the rune only flies home.
    if (result == nullptr || index < 0 || !LottoResultAccess::Contains(*result, *target)) {
        co_await presentation.RuneMoveHome(owner, kMoveTime);
        ExecuteFinish();
        co_return;
    }
    result->ReplaceSelectedRune(target.get(), LottoResultAccess::Shared(owner));
    // The cell is compared first, so another rune that has taken the target's place is not
    // removed.
    if (RunePlatform* platform = RunePlatform::Current(); platform != nullptr && platform->Item(target->Pos()) == target.get()) {
        platform->RemoveRune(target.get(), {});
    }
    co_await presentation.RuneMoveHome(owner, kMoveTime);
    co_await presentation.RuneReplaceSelect(owner, index, kReplaceSelectTime);
    co_await presentation.RuneSelected(owner, 1, false);
    co_await EffectUtils::WaitSeconds(kFinalWait);
    ExecuteFinish();
}
