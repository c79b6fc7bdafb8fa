/*
 * Revives both sides when the role dies, then spends the owner. The hook checks that there is a
 * battle and an owner, and the coroutine does the work in order: pulse, revival, removal, finish.
 */
#include "core/effect/lotto/RoleResurrectionEffect.h"

#include "core/battle/BattleManager.h"
#include "core/battle/Monster.h"
#include "core/battle/Role.h"
#include "core/battle/props/BaseProps.h"
#include "core/effect/DamageEffectUtils.h"
#include "core/effect/EffectUtils.h"
#include "core/effect/RuneBasicEffectData.h"
#include "core/rune/RunePlatform.h"

using ConfigData::Conf_TriggerType_Enum;

RoleResurrectionEffect::RoleResurrectionEffect(const ConfigData::Conf_Effect_Struct& effectStruct) : BaseEffect(effectStruct) {
    CheckConfig(0, {Conf_TriggerType_Enum::ROLE_DIE});
}

void RoleResurrectionEffect::OnRoleDie() {
    if (TriggerType() != Conf_TriggerType_Enum::ROLE_DIE || !BattleManager::HasIns() || (Rune() == nullptr && Props() == nullptr)) {
        ExecuteFinish();
        return;
    }
    StartEffectRoutine(Resurrect(shared_from_this()));
}

engine::Routine RoleResurrectionEffect::Resurrect(std::shared_ptr<BaseEffect>) {
    co_await DamageEffectUtils::OwnerTrigger(*this);
    // The pulse suspends the coroutine, so the battle checked in the hook may have ended and is
    // fetched again.
    BattleManager* battle = BattleManager::HasIns() ? BattleManager::Ins() : nullptr;
    if (battle == nullptr) {
        ExecuteFinish();
        co_return;
    }
    if (::Role* role = battle->Role()) role->Resurrection();
    if (::Monster* monster = battle->Monster()) monster->Resurrection();
    // An item owner is used up at once; a rune is taken off the machine, and the turn stays open
    // until its removal animation has had time to play. The shared pointer parameter keeps this
    // effect alive through that wait.
    if (BaseProps* props = Props()) {
        battle->UsedProps(*props);
    } else if (BaseRune* rune = Rune()) {
        if (RunePlatform* platform = RunePlatform::Current()) platform->RemoveRune(rune, {});
        co_await EffectUtils::WaitSeconds(RuneBasicEffectData::RemoveFromPlatformAnimTime);
    }
    ExecuteFinish();
}
