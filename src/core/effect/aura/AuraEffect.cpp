/*
 * Gives buffs to the runes around an owner and takes them back when the owner leaves. One pass
 * over the machine serves the runes already there, and a listener then handles one notice at a
 * time. Subclasses choose the buff and the targets through virtual methods, while the listener
 * flag and the buffs' source tie the steps together. The effect itself stores no list of buffed
 * runes.
 */
#include "core/effect/aura/AuraEffect.h"

#include "core/effect/EffectUtils.h"
#include "core/effect/buff/BaseBuff.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"

using ConfigData::Conf_TriggerType_Enum;
using Orvel::Event::EventManager;

// Stops a listener still registered with this object. Only the removing branch can run here, so
// the virtual ListenerPriority is not called during destruction.
AuraEffect::~AuraEffect() { Listen(false); }

void AuraEffect::OnAddToPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) {
        GiveInitialBuffs();
        // A notice for a rune served by the pass above may still arrive after this; CarriesBuffOf
        // then prevents a second buff.
        Listen(true);
    }
    ExecuteFinish();
}

void AuraEffect::OnRemoveFromPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) {
        RemoveAllBuffs();
        Listen(false);
    }
    ExecuteFinish();
}

void AuraEffect::ApplyArchive(const Core::Archive::EffectArchive& archive) {
    BaseEffect::ApplyArchive(archive);
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) Listen(true);
}

void AuraEffect::Dispose() {
    Listen(false);
    BaseEffect::Dispose();
}

bool AuraEffect::IsStandardTarget(const BaseRune& rune) const { return IsFilteredInRange(rune) && TargetGroupTypeConditionIsSuccess(rune); }

bool AuraEffect::IsFilteredInRange(const BaseRune& rune) const {
    return IDConditionIsSuccess(rune) && RunePlatform::RuneIsInRange(Rune(), rune, EffectStruct().effectRangeType());
}

bool AuraEffect::CarriesBuffOf(const BaseRune& rune) const {
    for (const std::unique_ptr<BaseBuff>& buff : rune.Buffs()) {
        if (buff->EffectSource() == this) return true;
    }
    return false;
}

void AuraEffect::Give(BaseRune& target) { target.AddBuff(MakeBuff(target)); }

// Does not look for a buff given earlier, so a second call would give each target another one.
// With five runes of which two are targets, it returns 2.
int AuraEffect::GiveInitialBuffs() {
    int given = 0;
    for (const std::shared_ptr<BaseRune>& rune : EffectUtils::Snapshot()) {
        if (!IsInitialTarget(*rune)) continue;
        Give(*rune);
        ++given;
    }
    return given;
}

void AuraEffect::RemoveAllBuffs() {
    for (const std::shared_ptr<BaseRune>& rune : EffectUtils::Snapshot()) rune->RemoveBuffsBySource(this);
}

void AuraEffect::Listen(bool listen) {
    if (listen == _listening) return;
    // The handler is virtual, so this one registration also reaches the override of a subclass.
    if (listen) EventManager::AddListener<AddOrReplaceRuneEve>(this, &AuraEffect::OnAddOrReplaceRune, ListenerPriority());
    else EventManager::RemoveListener<AddOrReplaceRuneEve>(this, &AuraEffect::OnAddOrReplaceRune);
    _listening = listen;
}

void AuraEffect::OnAddOrReplaceRune(const AddOrReplaceRuneEve* e) {
    if (e == nullptr) return;
    const BaseRune* owner = Rune();
    // Without an owning rune no notice is left out.
    if (owner != nullptr && (e->OldRune() == owner || e->Rune() == owner)) return;
    if (BaseRune* old = e->OldRune(); old != nullptr && LosesBuffOnLeave(*old)) old->RemoveBuffsBySource(this);
    if (BaseRune* arrived = e->Rune(); arrived != nullptr && !CarriesBuffOf(*arrived) && GetsBuffOnArrive(*arrived)) {
        // Give comes before the hook, so a subclass that pulses its owner does so with the buff
        // already in place.
        Give(*arrived);
        OnBuffGivenOnNotice();
    }
}
