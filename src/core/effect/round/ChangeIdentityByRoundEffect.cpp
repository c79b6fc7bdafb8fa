/*
 * Transforms runes whenever the inherited interval has run, and keeps the countdown in step with
 * the owner's buffs. TryAct restarts the interval and starts a coroutine that first settles the
 * identity, with a redirecting buff taking precedence over the parameters, and then handles the
 * targets one at a time. The buff subscription begins when the countdown is first shown and ends
 * in Dispose.
 */
#include "core/effect/round/ChangeIdentityByRoundEffect.h"

#include "core/battle/BattleManager.h"
#include "core/battle/IBattlePresentation.h"
#include "core/effect/DamageEffectUtils.h"
#include "core/effect/EffectUtils.h"
#include "core/effect/RuneIdentityChange.h"
#include "core/effect/buff/ChangeChangeIdentityTargetBuff.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"

using ConfigData::Conf_TargetGroupType_Enum;
using ConfigData::Conf_TargetIDType_Enum;
using ConfigData::Conf_TriggerType_Enum;

ChangeIdentityByRoundEffect::ChangeIdentityByRoundEffect(const ConfigData::Conf_Effect_Struct& effectStruct)
    : RoundCountingEffect(effectStruct) {
    CheckConfig(3, {Conf_TriggerType_Enum::APPEAR, Conf_TriggerType_Enum::ROUND_BEGIN});
}

void ChangeIdentityByRoundEffect::Dispose() {
    // Detaching goes through Rune(), so it is done before the base class disposes of its part.
    WatchOwnerBuffs(false);
    RoundCountingEffect::Dispose();
}

void ChangeIdentityByRoundEffect::OnCountdownShown() { WatchOwnerBuffs(true); }

// The flag keeps attach and detach paired: a repeated call does nothing, so the handler is not
// attached twice when the countdown is shown again.
void ChangeIdentityByRoundEffect::WatchOwnerBuffs(bool watch) {
    BaseRune* rune = Rune();
    if (rune == nullptr || watch == _watching) return;
    if (watch) rune->OnBuffChanged.Attach(this, &ChangeIdentityByRoundEffect::OnOwnerBuffChanged);
    else rune->OnBuffChanged.Detach(this, &ChangeIdentityByRoundEffect::OnOwnerBuffChanged);
    _watching = watch;
}

void ChangeIdentityByRoundEffect::OnOwnerBuffChanged() {
    // LeftRound reads the current reduction. With p[2] = 5 and a start in round 10, round 12 shows
    // 3; a reduction of 2 makes that 1.
    if (BaseRune* rune = Rune()) rune->SetEffectNeedRoundNum(LeftRound());
}

void ChangeIdentityByRoundEffect::TryAct() {
    if (Rune() == nullptr || !IntervalPassed()) {
        ExecuteFinish();
        return;
    }
    RestartInterval();
    StartEffectRoutine(TryChangeIdentity(shared_from_this()));
}

engine::Routine ChangeIdentityByRoundEffect::TryChangeIdentity(std::shared_ptr<BaseEffect>) {
    BaseRune& owner = *Rune();
    auto idType = static_cast<Conf_TargetIDType_Enum>(Param(0));
    int id = Param(1);
    // The identity is copied into locals before the first wait, so a buff change during the
    // animations does not alter it halfway through the targets.
    const RuneBuffEffectData& redirected = owner.BuffEffectData();
    if (redirected.ChangeIdentityTargetIDType != 0) {
        idType = static_cast<Conf_TargetIDType_Enum>(redirected.ChangeIdentityTargetIDType);
        id = redirected.ChangeIdentityTargetID;
        int redirects = 0;
        // The buffs are counted before the pulses, so the buff list is not being iterated while
        // the coroutine is suspended.
        for (const std::unique_ptr<BaseBuff>& buff : owner.Buffs()) {
            if (dynamic_cast<const ChangeChangeIdentityTargetBuff*>(buff.get()) != nullptr) ++redirects;
        }
        for (int i = 0; i < redirects; ++i) {
            const RunePlatform* platform = RunePlatform::Current();
            // The owner can leave its cell during a pulse; the remaining pulses are then dropped,
            // but the transformation still follows.
            if (platform == nullptr || platform->Item(owner.Pos()) != &owner) break;
            co_await BattleManager::Presentation().RuneTrigger(owner, DamageEffectUtils::kTriggerTime);
        }
    }
    if (EffectStruct().targetGroupType() == Conf_TargetGroupType_Enum::SELF) {
        co_await RuneIdentityChange::ChangeIdentity(owner, owner, idType, id);
        ExecuteFinish();
        co_return;
    }
    // Each transformation suspends the coroutine and can change the machine, so the loop walks a
    // snapshot instead of the live cells.
    for (const std::shared_ptr<BaseRune>& rune : EffectUtils::Snapshot()) {
        if (!RunePlatform::RuneIsInRange(&owner, *rune, EffectStruct().effectRangeType())) continue;
        if (EffectStruct().targetGroupType() == Conf_TargetGroupType_Enum::OTHER && rune.get() == &owner) continue;
        co_await RuneIdentityChange::ChangeIdentity(owner, *rune, idType, id);
    }
    ExecuteFinish();
}
