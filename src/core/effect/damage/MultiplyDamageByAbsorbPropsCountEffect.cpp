/*
 * Turns an item's Count into a store of absorbed items that is spent as damage on use.
 * OnObtainProps raises the count and uses up the new item; OnUsed converts the count and launches
 * a projectile, and the damage falls in OnProjectileArrived. The count lives on the item, not in
 * this class, so the archive methods copy it from and to the item.
 */
#include "core/effect/damage/MultiplyDamageByAbsorbPropsCountEffect.h"

#include "core/battle/BattleManager.h"
#include "core/battle/IBattlePresentation.h"
#include "core/battle/props/BaseProps.h"
#include "core/effect/DamageEffectUtils.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"

using ConfigData::Conf_TriggerType_Enum;
using Orvel::Event::EventManager;

MultiplyDamageByAbsorbPropsCountEffect::MultiplyDamageByAbsorbPropsCountEffect(
    const ConfigData::Conf_Effect_Struct& effectStruct)
    : BaseEffect(effectStruct) {
    CheckConfig(2, {Conf_TriggerType_Enum::USE});
}

MultiplyDamageByAbsorbPropsCountEffect::~MultiplyDamageByAbsorbPropsCountEffect() { Listen(false); }

void MultiplyDamageByAbsorbPropsCountEffect::OnAddToPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::USE) Listen(true);
    ExecuteFinish();
}

// A spent absorber stops absorbing: items obtained after it left must stay with the player.
void MultiplyDamageByAbsorbPropsCountEffect::OnRemoveFromPlatform() {
    Listen(false);
    ExecuteFinish();
}

void MultiplyDamageByAbsorbPropsCountEffect::OnUsed() {
    BaseProps* props = Props();
    if (TriggerType() != Conf_TriggerType_Enum::USE || props == nullptr) {
        ExecuteFinish();
        return;
    }
    // The damage is fixed before the reset: a Count of 4 with p[1] = 5 gives 20, whatever is
    // counted while the projectile flies.
    const std::int64_t damage = DamageEffectUtils::SaturatingMultiply(props->Count(), Param(1));
    props->SetCount(0);
    // The callback holds only a weak reference. If the effect is gone when the projectile lands,
    // there is neither a hit nor an ExecuteFinish.
    std::weak_ptr<BaseEffect> self = weak_from_this();
    BasicEffectAnim(Source(), [self, damage] {
        if (std::shared_ptr<BaseEffect> effect = self.lock()) {
            static_cast<MultiplyDamageByAbsorbPropsCountEffect&>(*effect).OnProjectileArrived(damage);
        }
    });
}

// A use finishes here and not in OnUsed, so the effect stays unfinished until the projectile
// lands.
void MultiplyDamageByAbsorbPropsCountEffect::OnProjectileArrived(std::int64_t damage) {
    DamageEffectUtils::Trace(damage, *this);
    DamageEffectUtils::DealDamage(damage);
    ExecuteFinish();
}

void MultiplyDamageByAbsorbPropsCountEffect::FillArchive(Core::Archive::EffectArchive& archive) const {
    BaseEffect::FillArchive(archive);
    // ApplyArchive reads this value at index 0, so it has to be the first entry of _intPar.
    // Without an item a 0 keeps the slot filled.
    archive._intPar.push_back(Props() != nullptr ? Props()->Count() : 0);
}

void MultiplyDamageByAbsorbPropsCountEffect::ApplyArchive(const Core::Archive::EffectArchive& archive) {
    BaseEffect::ApplyArchive(archive);
    // An archive without the entry leaves the item's count unchanged.
    if (Props() != nullptr && !archive._intPar.empty()) Props()->SetCount(archive._intPar[0]);
    if (TriggerType() == Conf_TriggerType_Enum::USE) Listen(true);
}

void MultiplyDamageByAbsorbPropsCountEffect::Dispose() {
    Listen(false);
    BaseEffect::Dispose();
}

void MultiplyDamageByAbsorbPropsCountEffect::Listen(bool listen) {
    // Guards against double registration, as appearing and loading both subscribe, and lets the
    // several cleanup paths each unsubscribe.
    if (listen == _listening) return;
    if (listen) {
        EventManager::AddListener<ObtainPropsEve>(this, &MultiplyDamageByAbsorbPropsCountEffect::OnObtainProps,
                                                  kListenerPriority);
    } else {
        EventManager::RemoveListener<ObtainPropsEve>(this, &MultiplyDamageByAbsorbPropsCountEffect::OnObtainProps);
    }
    _listening = listen;
}

void MultiplyDamageByAbsorbPropsCountEffect::OnObtainProps(const ObtainPropsEve* e) {
    BaseProps* owner = Props();
    // The event for the item's own arrival is ignored, so it cannot absorb itself even if its
    // configuration id equals p[0].
    if (e == nullptr || e->Props() == nullptr || owner == nullptr || e->Props() == owner) return;
    if (e->Props()->ConfId() != Param(0)) return;
    // Counted before UsedProps, so whatever runs during that call already sees the new count.
    owner->SetCount(owner->Count() + 1);
    if (BattleManager* battle = BattleManager::Ins()) battle->UsedProps(*e->Props());
    StartEffectRoutine(BattleManager::Presentation().PropsTrigger(*owner, DamageEffectUtils::kTriggerTime));
}
