/*
 * Fires the owning rune's bullets from a coroutine started after the role's attack. The bullets
 * left are stored on the rune rather than here, which lets other effects reload it. _fired and
 * _hits belong to one volley: Effect resets both, landing projectiles raise _hits, and the routine
 * finishes when the two meet.
 */
#include "core/effect/bullet/EmissionBulletAdditionalDamageEffect.h"

#include "core/effect/DamageEffectUtils.h"
#include "core/effect/EffectUtils.h"
#include "core/rune/BaseRune.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"

using ConfigData::Conf_TriggerType_Enum;

EmissionBulletAdditionalDamageEffect::EmissionBulletAdditionalDamageEffect(const ConfigData::Conf_Effect_Struct& effectStruct)
    : BaseEffect(effectStruct) {
    CheckConfig(3, {Conf_TriggerType_Enum::AFTER_ROLE_ATTACK});
}

void EmissionBulletAdditionalDamageEffect::OnAddToPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::AFTER_ROLE_ATTACK && Rune() != nullptr) Rune()->SetEffectNeedBulletNum(Param(0));
    ExecuteFinish();
}

void EmissionBulletAdditionalDamageEffect::OnAfterRoleAttack() {
    if (TriggerType() != Conf_TriggerType_Enum::AFTER_ROLE_ATTACK || Rune() == nullptr || Rune()->EffectNeedBulletNum() <= 0) {
        ExecuteFinish();
        return;
    }
    // The shared pointer is copied into the coroutine frame and keeps this effect alive across the
    // waits.
    StartEffectRoutine(Run(shared_from_this()));
}

void EmissionBulletAdditionalDamageEffect::FillArchive(Core::Archive::EffectArchive& archive) const {
    BaseEffect::FillArchive(archive);
    archive._intPar.push_back(Rune() != nullptr ? Rune()->EffectNeedBulletNum() : -1);
}

void EmissionBulletAdditionalDamageEffect::ApplyArchive(const Core::Archive::EffectArchive& archive) {
    BaseEffect::ApplyArchive(archive);
    // Puts back the bullets that were left at the save instead of a full load of p[0].
    if (TriggerType() == Conf_TriggerType_Enum::AFTER_ROLE_ATTACK && Rune() != nullptr && !archive._intPar.empty()) {
        Rune()->SetEffectNeedBulletNum(archive._intPar.front());
    }
}

engine::Routine EmissionBulletAdditionalDamageEffect::Run(std::shared_ptr<BaseEffect>) { co_await Effect(); }

engine::Routine EmissionBulletAdditionalDamageEffect::Effect() {
    BaseRune& rune = *Rune();
    co_await DamageEffectUtils::OwnerTrigger(*this);
    _fired = 0;
    _hits = 0;
    // The limit is read again for each shot, so a bonus or reload that arrives during the pause
    // counts. With p[1] = 2, a bonus of 1 and 2 bullets left, the loop stops after 2 shots.
    for (int i = 0; i < Param(1) + rune.BuffEffectData().EmissionBulletAdditional && rune.EffectNeedBulletNum() > 0; ++i) {
        rune.SetEffectNeedBulletNum(rune.EffectNeedBulletNum() - 1);
        ++_fired;
        Orvel::Event::EventManager::Dispatch<EmissionBulletEve>();
        EmissionOnceAnim([self = shared_from_this()] { static_cast<EmissionBulletAdditionalDamageEffect&>(*self).OnBulletHit(); });
        co_await EffectUtils::WaitSeconds(EmissionIntervalTime());
    }
    // The trace gets the total of the volley, 12 for 3 shots of 4, while the monster is hurt by 4
    // per hit.
    DamageEffectUtils::Trace(DamageEffectUtils::SaturatingMultiply(_fired, Param(2)), *this);
    // Passes at once when nothing was fired. An override of EmissionOnceAnim must run its callback
    // for each shot, or this wait does not end.
    co_await engine::Wait::UntilState([this] { return _hits >= _fired; });
    ExecuteFinish();
}

void EmissionBulletAdditionalDamageEffect::EmissionOnceAnim(std::function<void()> bulletMoveEnd) {
    BasicEffectAnim(Source(), std::move(bulletMoveEnd));
}

void EmissionBulletAdditionalDamageEffect::OnBulletHit() {
    DamageEffectUtils::DealDamage(Param(2));
    ++_hits;
}
