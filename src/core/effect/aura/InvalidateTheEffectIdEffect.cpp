/*
 * Switches off one configured effect on the runes that carry it and starts it again when the owner
 * leaves. AuraEffect drives the giving; the removal is replaced here because taking the buff off
 * is not enough to bring an effect back.
 */
#include "core/effect/aura/InvalidateTheEffectIdEffect.h"

#include "core/effect/EffectExecutor.h"
#include "core/effect/EffectUtils.h"
#include "core/effect/buff/InvalidateTheEffectIdBuff.h"
#include "core/rune/BaseRune.h"
#include "framework/event/Events.h"

using ConfigData::Conf_TriggerType_Enum;

InvalidateTheEffectIdEffect::InvalidateTheEffectIdEffect(const ConfigData::Conf_Effect_Struct& effectStruct)
    : AuraEffect(effectStruct) {
    CheckConfig(1, {Conf_TriggerType_Enum::APPEAR});
}

void InvalidateTheEffectIdEffect::OnRemoveFromPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) {
        EffectExecutor* executor = EffectExecutor::Ins();
        for (const std::shared_ptr<BaseRune>& rune : EffectUtils::Snapshot()) {
            // A count of zero means this aura had not switched anything off on the rune, so its
            // effect must not be started a second time.
            if (rune->RemoveBuffsBySource(this) == 0) continue;
            BaseEffect* restored = rune->FindEffectByConfId(Param(0));
            if (restored == nullptr || executor == nullptr) continue;
            // The flag is cleared before the hand-over, as the executor would otherwise be given
            // an effect still marked as disposed.
            restored->SetIsDisposed(false);
            executor->AddEffect(restored->shared_from_this(), Conf_TriggerType_Enum::APPEAR);
            executor->SortAndExecute();
        }
        Listen(false);
    }
    ExecuteFinish();
}

std::unique_ptr<BaseBuff> InvalidateTheEffectIdEffect::MakeBuff(BaseRune& target) {
    return std::make_unique<InvalidateTheEffectIdBuff>(target, this, Param(0));
}

bool InvalidateTheEffectIdEffect::IsInitialTarget(const BaseRune& rune) const { return rune.FindEffectByConfId(Param(0)) != nullptr; }

void InvalidateTheEffectIdEffect::OnAddOrReplaceRune(const AddOrReplaceRuneEve* e) {
    // The target test looks just for the effect id; range, filter and group play no part.
    if (e != nullptr && e->Rune() != nullptr && !CarriesBuffOf(*e->Rune()) && IsInitialTarget(*e->Rune())) Give(*e->Rune());
}
