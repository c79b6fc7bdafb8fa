/*
 * Listens for rune changes on the machine and gives the owning rune an AddDamageBuff when a
 * matching rune is lost. The event handler does all the work; the other methods only control how
 * long it is registered. No state of its own is saved, so a load just has to register again.
 */
#include "core/effect/damage/AddAtkOnTargetDestroyEffect.h"

#include "core/effect/buff/AddDamageBuff.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"
#include "framework/common/Logger.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"

using ConfigData::Conf_TriggerType_Enum;
using Orvel::Event::EventManager;

AddAtkOnTargetDestroyEffect::AddAtkOnTargetDestroyEffect(const ConfigData::Conf_Effect_Struct& effectStruct)
    : BaseEffect(effectStruct) {
    CheckConfig(3, {Conf_TriggerType_Enum::APPEAR});
}

// Last point at which the registration can be dropped, for an effect destroyed without a removal
// or Dispose.
AddAtkOnTargetDestroyEffect::~AddAtkOnTargetDestroyEffect() { Listen(false); }

void AddAtkOnTargetDestroyEffect::OnAddToPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) {
        if (Rune() != nullptr) Listen(true);
        else Logger::Error("只实现了针对Rune的效果,因为其他符文被消除是,给自身加攻击");
    }
    ExecuteFinish();
}

void AddAtkOnTargetDestroyEffect::OnRemoveFromPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) Listen(false);
    ExecuteFinish();
}

void AddAtkOnTargetDestroyEffect::ApplyArchive(const Core::Archive::EffectArchive& archive) {
    BaseEffect::ApplyArchive(archive);
    if (Rune() != nullptr && TriggerType() == Conf_TriggerType_Enum::APPEAR) Listen(true);
}

void AddAtkOnTargetDestroyEffect::Dispose() {
    Listen(false);
    BaseEffect::Dispose();
}

void AddAtkOnTargetDestroyEffect::Listen(bool listen) {
    // Keeps the registration single, so one lost rune cannot give its attack twice.
    if (listen == _listening) return;
    if (listen) EventManager::AddListener<AddOrReplaceRuneEve>(this, &AddAtkOnTargetDestroyEffect::OnAddOrReplaceRune, 0);
    else EventManager::RemoveListener<AddOrReplaceRuneEve>(this, &AddAtkOnTargetDestroyEffect::OnAddOrReplaceRune);
    _listening = listen;
}

void AddAtkOnTargetDestroyEffect::OnAddOrReplaceRune(const AddOrReplaceRuneEve* e) {
    BaseRune* owner = Rune();
    if (e == nullptr || owner == nullptr) return;
    BaseRune* lost = e->OldRune();
    // No old rune means a plain placement, where nothing was lost. A rune that the owner itself
    // replaces gives nothing either.
    if (lost == nullptr || lost == owner || e->Rune() == owner) return;
    // The lost rune has to pass the filter, the range and the target group test together.
    if (!IDConditionIsSuccess(*lost) || !RunePlatform::RuneIsInRange(owner, *lost, EffectStruct().effectRangeType()) ||
        !TargetGroupTypeConditionIsSuccess(*lost)) {
        return;
    }
    const int perRune = Param(2);
    // With p[2] = 5 each lost rune gives 5; with −1, a lost rune of damage 12 gives 12.
    owner->AddBuff(std::make_unique<AddDamageBuff>(*owner, this, perRune == -1 ? lost->GetDamage() : perRune));
}
