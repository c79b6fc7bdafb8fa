/*
 * Repeats a chance-based attempt to add a rune and turns a failed addition into attack. Run
 * decides how often to try, AddSequence plays one successful roll through to a placed rune or a
 * buff, and GainAttack creates that buff. The virtual animation hooks are awaited inside
 * AddSequence, so a subclass changes the look without touching the rules.
 */
#include "core/effect/spawn/OnAddRuneFailAddAtkEffect.h"

#include "core/effect/DamageEffectUtils.h"
#include "core/effect/EffectUtils.h"
#include "core/effect/buff/AddDamageBuff.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"
#include "framework/common/Logger.h"

using ConfigData::Conf_TriggerType_Enum;

OnAddRuneFailAddAtkEffect::OnAddRuneFailAddAtkEffect(const ConfigData::Conf_Effect_Struct& effectStruct) : BaseEffect(effectStruct) {
    CheckConfig(4, {Conf_TriggerType_Enum::ROUND_BEGIN});
}

void OnAddRuneFailAddAtkEffect::OnBeginRoleRound() {
    if (TriggerType() != Conf_TriggerType_Enum::ROUND_BEGIN || Rune() == nullptr) {
        ExecuteFinish();
        return;
    }
    StartEffectRoutine(Run(shared_from_this()));
}

void OnAddRuneFailAddAtkEffect::OnRemoveFromPlatform() {
    // Matches the source that GainAttack passes to each buff, so only this effect's buffs go.
    if (TriggerType() == Conf_TriggerType_Enum::ROUND_BEGIN && Rune() != nullptr) Rune()->RemoveBuffsBySource(this);
    ExecuteFinish();
}

engine::Routine OnAddRuneFailAddAtkEffect::AddBuffAnim() { co_return; }

engine::Routine OnAddRuneFailAddAtkEffect::AddRuneAnim(const BaseRune&) { co_return; }

engine::Routine OnAddRuneFailAddAtkEffect::Run(std::shared_ptr<BaseEffect>) {
    const BaseRune& owner = *Rune();
    int attempts = 0;
    while (true) {
        // Read again on each pass, so a bonus that changes during the awaits counts for the next
        // roll. With p[2] = 30 and an addition of 20, the chance is 50 %.
        const float chance = static_cast<float>(Param(2) + owner.BuffEffectData().ProbabilityAddition);
        // A failed roll gives neither rune nor attack, but the continuous roll below still
        // happens.
        if (EffectUtils::RollRealPercent(chance)) co_await AddSequence();
        const int continuous = owner.BuffEffectData().ProbabilityOfContinuousTrigger;
        if (continuous >= 100) {
            Logger::Error("连续触发概率达到了100%!");
            break;
        }
        // The first attempt counts too, so a limit of 51 allows 50 repeats.
        if (++attempts >= kMaxAttempts) {
            Logger::Error("连续触发次数达到了50次!!");
            break;
        }
        if (!EffectUtils::RollRealPercent(static_cast<float>(continuous))) break;
    }
    ExecuteFinish();
}

engine::Routine OnAddRuneFailAddAtkEffect::AddSequence() {
    co_await DamageEffectUtils::OwnerTrigger(*this);
    const RunePlatform* platform = RunePlatform::Current();
    std::shared_ptr<BaseRune> made;
    if (platform != nullptr && !platform->IsFull()) made = EffectUtils::DrawOne(Param(0), Param(1), true);
    if (made == nullptr) {
        co_await AddBuffAnim();
        GainAttack();
        co_return;
    }
    co_await AddRuneAnim(*made);
    // The machine can change while the animation plays, so placement may still fail and then pays
    // out attack, without AddBuffAnim.
    if (!EffectUtils::PlaceOnRandomEmptyCell(made)) {
        GainAttack();
        co_return;
    }
    co_await EffectUtils::WaitSeconds(kAfterAddWait);
}

void OnAddRuneFailAddAtkEffect::GainAttack() {
    if (BaseRune* owner = Rune()) owner->AddBuff(std::make_unique<AddDamageBuff>(*owner, this, Param(3)));
}
