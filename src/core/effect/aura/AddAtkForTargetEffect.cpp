/*
 * Adds a fixed amount to the damage of other runes, as a lasting aura or as a single gift,
 * depending on the configured trigger. The appear and leave forms share the coroutine
 * GiveAnimated, which finishes the effect itself; the paths that start no coroutine must call
 * ExecuteFinish or pass to the base method that does. Later arrivals are handled by the notice
 * handler of AuraEffect.
 */
#include "core/effect/aura/AddAtkForTargetEffect.h"

#include "core/effect/DamageEffectUtils.h"
#include "core/effect/EffectUtils.h"
#include "core/effect/buff/AddDamageBuff.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"
#include "framework/common/Logger.h"

using ConfigData::Conf_TriggerType_Enum;

AddAtkForTargetEffect::AddAtkForTargetEffect(const ConfigData::Conf_Effect_Struct& effectStruct) : AuraEffect(effectStruct) {
    CheckConfig(3, {Conf_TriggerType_Enum::APPEAR, Conf_TriggerType_Enum::DISAPPEAR, Conf_TriggerType_Enum::USE});
}

void AddAtkForTargetEffect::OnAddToPlatform() {
    if (TriggerType() != Conf_TriggerType_Enum::APPEAR) {
        ExecuteFinish();
        return;
    }
    StartEffectRoutine(GiveAnimated(shared_from_this(), true));
}

void AddAtkForTargetEffect::OnRemoveFromPlatform() {
    if (TriggerType() != Conf_TriggerType_Enum::DISAPPEAR) {
        // The base method takes the buffs back and stops listening for the APPEAR form, and also
        // finishes the effect, hence the plain return.
        AuraEffect::OnRemoveFromPlatform();
        return;
    }
    if (Rune() != nullptr && Rune()->MergeReplaced()) {
        ExecuteFinish();
        return;
    }
    StartEffectRoutine(GiveAnimated(shared_from_this(), false));
}

void AddAtkForTargetEffect::OnUsed() {
    if (TriggerType() == Conf_TriggerType_Enum::USE) {
        const RunePlatform* platform = RunePlatform::Current();
        if (Rune() == nullptr) {
            Logger::Error("这个效果的-(使用时机)-暂时只能符文使用!!!");
        } else if (platform != nullptr) {
            // The tool rune may itself be what the platform reports at this position, and it must
            // not buff itself.
            if (BaseRune* occupant = platform->Item(Rune()->Pos()); occupant != nullptr && occupant != Rune()) Give(*occupant);
        }
    }
    ExecuteFinish();
}

// The unnamed pointer lives in the coroutine frame and keeps this effect alive across the pulse.
engine::Routine AddAtkForTargetEffect::GiveAnimated(std::shared_ptr<BaseEffect>, bool listen) {
    // Listening first: a rune placed during the pulse is not in the snapshot.
    if (listen) Listen(true);
    bool pulsed = false;
    for (const std::shared_ptr<BaseRune>& rune : EffectUtils::Snapshot()) {
        if (!IsInitialTarget(*rune)) continue;
        // The pulse waits for the first match, so an effect without targets finishes without
        // pulsing; with three targets there is still one pulse, then three buffs.
        if (!pulsed) {
            co_await DamageEffectUtils::OwnerTrigger(*this);
            pulsed = true;
        }
        Give(*rune);
    }
    ExecuteFinish();
}

std::unique_ptr<BaseBuff> AddAtkForTargetEffect::MakeBuff(BaseRune& target) {
    return std::make_unique<AddDamageBuff>(target, this, Param(2));
}

void AddAtkForTargetEffect::OnBuffGivenOnNotice() { StartEffectRoutine(DamageEffectUtils::OwnerTrigger(*this)); }
