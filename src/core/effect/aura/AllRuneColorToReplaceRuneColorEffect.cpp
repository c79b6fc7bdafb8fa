/*
 * Spreads the colour of the rune under a used tool to the runes around it, then keeps that
 * colouring up to date while the tool stays. OnUsed starts listening and runs UseSequence, which
 * colours first and places the tool last. From then on OnAddOrReplaceRune handles single arrivals
 * and departures. The buffs are tied to this effect as their source, which is how they are
 * recognised and taken back.
 */
#include "core/effect/aura/AllRuneColorToReplaceRuneColorEffect.h"

#include "core/effect/EffectUtils.h"
#include "core/effect/buff/BaseBuff.h"
#include "core/effect/buff/ChangeRuneColorBuff.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"

using ConfigData::Conf_TriggerType_Enum;
using Orvel::Event::EventManager;

AllRuneColorToReplaceRuneColorEffect::AllRuneColorToReplaceRuneColorEffect(const ConfigData::Conf_Effect_Struct& effectStruct)
    : BaseEffect(effectStruct) {
    CheckConfig(1, {Conf_TriggerType_Enum::USE});
}

AllRuneColorToReplaceRuneColorEffect::~AllRuneColorToReplaceRuneColorEffect() { Listen(false); }

void AllRuneColorToReplaceRuneColorEffect::OnUsed() {
    if (TriggerType() != Conf_TriggerType_Enum::USE || Rune() == nullptr) {
        ExecuteFinish();
        return;
    }
    // Listening starts before the sequence, so runes placed while EffectAnim is still playing are
    // noticed too.
    Listen(true);
    StartEffectRoutine(UseSequence(shared_from_this()));
}

void AllRuneColorToReplaceRuneColorEffect::OnRemoveFromPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::USE) {
        Listen(false);
        // Removal goes by source, so colour buffs given by other effects stay on the runes.
        for (const std::shared_ptr<BaseRune>& rune : EffectUtils::Snapshot()) rune->RemoveBuffsBySource(this);
    }
    ExecuteFinish();
}

void AllRuneColorToReplaceRuneColorEffect::ApplyArchive(const Core::Archive::EffectArchive& archive) {
    BaseEffect::ApplyArchive(archive);
    // Loading restores the listener but colours nothing here.
    if (TriggerType() == Conf_TriggerType_Enum::USE) Listen(true);
}

void AllRuneColorToReplaceRuneColorEffect::Dispose() {
    Listen(false);
    BaseEffect::Dispose();
}

engine::Routine AllRuneColorToReplaceRuneColorEffect::EffectAnim() { co_return; }

engine::Routine AllRuneColorToReplaceRuneColorEffect::UseSequence(std::shared_ptr<BaseEffect>) {
    co_await EffectAnim();
    BaseRune& tool = *Rune();
    RunePlatform* platform = RunePlatform::Current();
    const BaseRune* occupant = platform != nullptr ? platform->Item(tool.Pos()) : nullptr;
    // A missing platform also gives a null occupant, so past this test the platform can be used
    // for the placement below. With an empty cell, or the tool itself in it, there is no colour to
    // copy and the tool is not placed.
    if (occupant == nullptr || occupant == &tool) {
        ExecuteFinish();
        co_return;
    }
    // Kept in a local so that the tool and the other runes all get the same value, whatever the
    // buffs change meanwhile.
    const ConfigData::Conf_RuneColorType_Enum color = occupant->RuneColorType();
    tool.AddBuff(std::make_unique<ChangeRuneColorBuff>(tool, this, color));
    for (const std::shared_ptr<BaseRune>& rune : EffectUtils::Snapshot()) {
        // The occupant is passed over because the tool is about to replace it, and the tool
        // because it already has its buff.
        if (rune.get() == occupant || rune.get() == &tool || !IsTarget(*rune)) continue;
        rune->AddBuff(std::make_unique<ChangeRuneColorBuff>(*rune, this, color));
    }
    // Placement comes after the colouring, since the occupant must still be in its cell while its
    // colour is read and the others are matched against it.
    if (std::shared_ptr<BaseRune> shared = tool.weak_from_this().lock()) platform->AddOrReplaceRune(std::move(shared), nullptr, false);
    ExecuteFinish();
}

bool AllRuneColorToReplaceRuneColorEffect::Carries(const BaseRune& rune) const {
    for (const std::unique_ptr<BaseBuff>& buff : rune.Buffs()) {
        if (buff->EffectSource() == this) return true;
    }
    return false;
}

bool AllRuneColorToReplaceRuneColorEffect::IsTarget(const BaseRune& rune) const {
    // No id filter is applied here, unlike in AuraEffect: p[0] is the priority of this effect.
    return RunePlatform::RuneIsInRange(Rune(), rune, EffectStruct().effectRangeType()) && TargetGroupTypeConditionIsSuccess(rune);
}

void AllRuneColorToReplaceRuneColorEffect::Listen(bool listen) {
    // Removal, Dispose and the destructor can all ask to stop; the flag turns the repeats into
    // no-ops and prevents a double registration.
    if (listen == _listening) return;
    if (listen) EventManager::AddListener<AddOrReplaceRuneEve>(this, &AllRuneColorToReplaceRuneColorEffect::OnAddOrReplaceRune, Param(0));
    else EventManager::RemoveListener<AddOrReplaceRuneEve>(this, &AllRuneColorToReplaceRuneColorEffect::OnAddOrReplaceRune);
    _listening = listen;
}

void AllRuneColorToReplaceRuneColorEffect::OnAddOrReplaceRune(const AddOrReplaceRuneEve* e) {
    BaseRune* tool = Rune();
    // Notices about the tool are left out: UseSequence has already coloured the others when it is
    // placed, and OnRemoveFromPlatform cleans up when it leaves.
    if (e == nullptr || tool == nullptr || e->OldRune() == tool || e->Rune() == tool) return;
    if (BaseRune* old = e->OldRune()) old->RemoveBuffsBySource(this);
    if (BaseRune* arrived = e->Rune(); arrived != nullptr && !Carries(*arrived) && IsTarget(*arrived)) {
        // The colour is read from the tool now, not remembered from its use, so a later change of
        // the tool's colour reaches new arrivals.
        arrived->AddBuff(std::make_unique<ChangeRuneColorBuff>(*arrived, this, tool->RuneColorType()));
    }
}
