/*
 * Keeps one buff on the owning rune equal to the summed damage of the other runes that match.
 * Platform events and buff changes of the targets both lead to CalBuff, which rebuilds the sum and
 * the target subscriptions from nothing. _watchedTargets records what must be detached again,
 * _listening keeps the event subscription single, and _calculating stops CalBuff from running
 * inside itself.
 */
#include "core/effect/damage/AtkAddAllTargetDamageEffect.h"

#include "core/effect/DamageEffectUtils.h"
#include "core/effect/buff/AddDamageBuff.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"

using ConfigData::Conf_TriggerType_Enum;
using Orvel::Event::EventManager;

AtkAddAllTargetDamageEffect::AtkAddAllTargetDamageEffect(const ConfigData::Conf_Effect_Struct& effectStruct)
    : BaseEffect(effectStruct) {
    CheckConfig(2, {Conf_TriggerType_Enum::APPEAR});
}

// Targets are not touched here: they may already be gone when the battle's runes are released.
AtkAddAllTargetDamageEffect::~AtkAddAllTargetDamageEffect() { Listen(false); }

void AtkAddAllTargetDamageEffect::OnAddToPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR && Rune() != nullptr) {
        CalBuff();
        Listen(true);
    }
    ExecuteFinish();
}

void AtkAddAllTargetDamageEffect::OnRemoveFromPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) {
        // Targets are detached first, so a buff change of theirs during the removal below cannot
        // start CalBuff.
        UnwatchTargets();
        if (_addDamageBuff != nullptr && Rune() != nullptr) {
            // The rune owns the buff, so the member is cleared before RemoveBuff and KeptBuff
            // never hands out a pointer to a buff being destroyed.
            const AddDamageBuff* buff = _addDamageBuff;
            _addDamageBuff = nullptr;
            Rune()->RemoveBuff(*buff);
        }
        Listen(false);
    }
    ExecuteFinish();
}

void AtkAddAllTargetDamageEffect::ApplyArchive(const Core::Archive::EffectArchive& archive) {
    BaseEffect::ApplyArchive(archive);
    if (BaseRune* owner = Rune()) {
        // The restored rune may already hold this effect's buff. Adopting it lets CalBuff update
        // it; otherwise a second buff would be added and the bonus counted twice.
        for (const std::unique_ptr<BaseBuff>& buff : owner->Buffs()) {
            if (buff->EffectSource() != this) continue;
            if (auto* kept = dynamic_cast<AddDamageBuff*>(buff.get())) {
                _addDamageBuff = kept;
                break;
            }
        }
    }
    CalBuff();
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) Listen(true);
}

void AtkAddAllTargetDamageEffect::Dispose() {
    Listen(false);
    UnwatchTargets();
    BaseEffect::Dispose();
}

void AtkAddAllTargetDamageEffect::CalBuff() {
    BaseRune* owner = Rune();
    const RunePlatform* platform = RunePlatform::Current();
    // Returning before UnwatchTargets matters: a nested or ownerless call leaves the present
    // subscriptions and buff value as they are.
    if (owner == nullptr || platform == nullptr || _calculating) return;
    _calculating = true;

    // Without this, a rune that stays a target would be attached twice, and one that no longer
    // matches would still trigger recomputation.
    UnwatchTargets();
    std::int64_t sum = 0;
    for (const std::shared_ptr<BaseRune>& rune : platform->OwnedRune()) {
        // The owner is left out because its current damage already contains this buff, so the sum
        // would feed on itself.
        if (rune.get() == owner || !IDConditionIsSuccess(*rune) ||
            !RunePlatform::RuneIsInRange(owner, *rune, EffectStruct().effectRangeType()) ||
            !TargetGroupTypeConditionIsSuccess(*rune)) {
            continue;
        }
        sum = DamageEffectUtils::SaturatingAdd(sum, rune->GetDamage());
        rune->OnBuffChanged.Attach(this, &AtkAddAllTargetDamageEffect::OnTargetBuffChanged);
        _watchedTargets.push_back(rune);
    }
    // The sum replaces the old value and is not added to it: targets of 3 and 5 give 8, and when
    // the second rises to 7 the buff becomes 10. No targets gives a buff of 0, which stays in
    // place. Changing the buff in place needs CalBuffData for the owner to take it up.
    if (_addDamageBuff != nullptr) {
        _addDamageBuff->SetAddDamage(sum);
        owner->CalBuffData();
    } else {
        auto buff = std::make_unique<AddDamageBuff>(*owner, this, sum);
        // Taken before the move, which leaves `buff` null; the rune is the owner from then on.
        _addDamageBuff = buff.get();
        owner->AddBuff(std::move(buff));
    }
    _calculating = false;
}

void AtkAddAllTargetDamageEffect::UnwatchTargets() {
    for (const std::weak_ptr<BaseRune>& target : _watchedTargets) {
        // The weak handles do not prolong a target's life, and a target already gone has nothing
        // to detach.
        if (std::shared_ptr<BaseRune> rune = target.lock()) {
            rune->OnBuffChanged.Detach(this, &AtkAddAllTargetDamageEffect::OnTargetBuffChanged);
        }
    }
    _watchedTargets.clear();
}

void AtkAddAllTargetDamageEffect::Listen(bool listen) {
    // Makes repeated calls harmless, so appearing, loading, Dispose and the destructor need not
    // know whether the listener is registered.
    if (listen == _listening) return;
    if (listen) EventManager::AddListener<AddOrReplaceRuneEve>(this, &AtkAddAllTargetDamageEffect::OnAddOrReplaceRune, 0);
    else EventManager::RemoveListener<AddOrReplaceRuneEve>(this, &AtkAddAllTargetDamageEffect::OnAddOrReplaceRune);
    _listening = listen;
}

void AtkAddAllTargetDamageEffect::OnAddOrReplaceRune(const AddOrReplaceRuneEve* e) {
    // Events about the owning rune itself are left to OnAddToPlatform and OnRemoveFromPlatform.
    if (e == nullptr || e->OldRune() == Rune() || e->Rune() == Rune()) return;
    CalBuff();
}

void AtkAddAllTargetDamageEffect::OnTargetBuffChanged() { CalBuff(); }
