/*
 * Tallies the runes lost from the machine on the owning item and spends the tally as damage after
 * the role's attack. OnAddOrReplaceRune raises the item's Count; OnAfterRoleAttack checks it and
 * starts StrikeSequence, which reads it, strikes and sets it to zero. The Count on the item is the
 * only tally, so saving and loading go through the item too.
 */
#include "core/effect/damage/MultiplyDamageByRoundDestroyRuneCountEffect.h"

#include "core/battle/props/BaseProps.h"
#include "core/battle/BattleManager.h"
#include "core/battle/IBattlePresentation.h"
#include "core/effect/DamageEffectUtils.h"
#include "framework/common/CoroutineUtils.h"
#include "framework/common/Logger.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"

using ConfigData::Conf_TriggerType_Enum;
using Orvel::Event::EventManager;

MultiplyDamageByRoundDestroyRuneCountEffect::MultiplyDamageByRoundDestroyRuneCountEffect(
    const ConfigData::Conf_Effect_Struct& effectStruct)
    : BaseEffect(effectStruct) {
    CheckConfig(1, {Conf_TriggerType_Enum::AFTER_ROLE_ATTACK});
}

MultiplyDamageByRoundDestroyRuneCountEffect::~MultiplyDamageByRoundDestroyRuneCountEffect() { Listen(false); }

void MultiplyDamageByRoundDestroyRuneCountEffect::OnAddToPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::AFTER_ROLE_ATTACK) {
        // The missing item is only logged and the listener is still registered, but the event
        // handler and the attack hook both do nothing without an item.
        if (Props() == nullptr) Logger::Error("此效果暂时只能道具使用");
        Listen(true);
    }
    ExecuteFinish();
}

void MultiplyDamageByRoundDestroyRuneCountEffect::OnRemoveFromPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::AFTER_ROLE_ATTACK) {
        // The tally is dropped on leaving, so the item does not carry it any further.
        if (Props() != nullptr) Props()->SetCount(0);
        Listen(false);
    }
    ExecuteFinish();
}

void MultiplyDamageByRoundDestroyRuneCountEffect::OnAfterRoleAttack() {
    // A count of zero ends here, without a trigger animation or an empty hit.
    if (TriggerType() != Conf_TriggerType_Enum::AFTER_ROLE_ATTACK || Props() == nullptr || Props()->Count() <= 0) {
        ExecuteFinish();
        return;
    }
    StartEffectRoutine(StrikeSequence(shared_from_this()));
}

// The coroutine's own shared reference keeps the effect alive through the animations and the final
// wait.
engine::Routine MultiplyDamageByRoundDestroyRuneCountEffect::StrikeSequence(std::shared_ptr<BaseEffect>) {
    BaseProps& props = *Props();
    co_await BattleManager::Presentation().PropsTrigger(props, DamageEffectUtils::kTriggerTime);
    // Read after the trigger animation, so runes lost while it plays still count: 3 runes with
    // p[0] = 10 give 30.
    const std::int64_t damage = DamageEffectUtils::SaturatingMultiply(props.Count(), Param(0));
    co_await BasicEffectAnim(Source());
    DamageEffectUtils::Trace(damage, *this);
    DamageEffectUtils::DealDamage(damage);
    props.SetCount(0);
    co_await CoroutineUtils::WaitForSeconds(DamageEffectUtils::kAfterStrikeWait);
    ExecuteFinish();
}

void MultiplyDamageByRoundDestroyRuneCountEffect::FillArchive(Core::Archive::EffectArchive& archive) const {
    BaseEffect::FillArchive(archive);
    // Must be the first _intPar entry, because ApplyArchive restores the count from index 0.
    archive._intPar.push_back(Props() != nullptr ? Props()->Count() : 0);
}

void MultiplyDamageByRoundDestroyRuneCountEffect::ApplyArchive(const Core::Archive::EffectArchive& archive) {
    BaseEffect::ApplyArchive(archive);
    if (Props() != nullptr && !archive._intPar.empty()) Props()->SetCount(archive._intPar[0]);
    // A restored effect subscribes here, so counting goes on from the saved value.
    if (TriggerType() == Conf_TriggerType_Enum::AFTER_ROLE_ATTACK) Listen(true);
}

void MultiplyDamageByRoundDestroyRuneCountEffect::Dispose() {
    // The listener was registered with a bare `this`, so it has to be withdrawn before the effect
    // goes away; the destructor repeats the call and finds nothing left to do.
    Listen(false);
    BaseEffect::Dispose();
}

void MultiplyDamageByRoundDestroyRuneCountEffect::Listen(bool listen) {
    // Appearing and loading may both ask for the listener; a second registration would count each
    // lost rune twice.
    if (listen == _listening) return;
    if (listen) {
        EventManager::AddListener<AddOrReplaceRuneEve>(this, &MultiplyDamageByRoundDestroyRuneCountEffect::OnAddOrReplaceRune,
                                                       0);
    } else {
        EventManager::RemoveListener<AddOrReplaceRuneEve>(this,
                                                          &MultiplyDamageByRoundDestroyRuneCountEffect::OnAddOrReplaceRune);
    }
    _listening = listen;
}

void MultiplyDamageByRoundDestroyRuneCountEffect::OnAddOrReplaceRune(const AddOrReplaceRuneEve* e) {
    // Only an old rune without a new one is a loss. A rune placed on an empty cell has no old
    // rune, and a replacement has both, so neither is counted.
    if (e == nullptr || e->Rune() != nullptr || e->OldRune() == nullptr || Props() == nullptr) return;
    Props()->SetCount(Props()->Count() + 1);
}
