/*
 * Removes the owning rune when a matching rune is in range, from two kinds of start. Placement and
 * round begin run TryDestroySelf as the effect's turn, which must end with ExecuteFinish; the rune
 * event runs the same routine outside any turn. Listen and _listening tie the event subscription
 * to the time the rune is on the machine, and Dispose and the destructor release it as well.
 */
#include "core/effect/spawn/DestroySelfOnRangeHasTargetEffect.h"

#include "core/battle/BattleManager.h"
#include "core/battle/IBattlePresentation.h"
#include "core/effect/DamageEffectUtils.h"
#include "core/effect/EffectUtils.h"
#include "core/effect/RuneBasicEffectData.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"

using ConfigData::Conf_TriggerType_Enum;
using Orvel::Event::EventManager;

DestroySelfOnRangeHasTargetEffect::DestroySelfOnRangeHasTargetEffect(const ConfigData::Conf_Effect_Struct& effectStruct)
    : BaseEffect(effectStruct) {
    CheckConfig(2, {Conf_TriggerType_Enum::APPEAR, Conf_TriggerType_Enum::ROUND_BEGIN});
}

DestroySelfOnRangeHasTargetEffect::~DestroySelfOnRangeHasTargetEffect() { Listen(false); }

void DestroySelfOnRangeHasTargetEffect::OnAddToPlatform() {
    if (TriggerType() != Conf_TriggerType_Enum::APPEAR || Rune() == nullptr) {
        ExecuteFinish();
        return;
    }
    // Subscribes before the first test starts, so a rune placed while that test is waiting still
    // triggers one of its own.
    Listen(true);
    StartEffectRoutine(TryDestroySelf(shared_from_this(), false));
}

void DestroySelfOnRangeHasTargetEffect::OnRemoveFromPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) Listen(false);
    ExecuteFinish();
}

void DestroySelfOnRangeHasTargetEffect::OnBeginRoleRound() {
    if (TriggerType() != Conf_TriggerType_Enum::ROUND_BEGIN || Rune() == nullptr) {
        ExecuteFinish();
        return;
    }
    StartEffectRoutine(TryDestroySelf(shared_from_this(), false));
}

void DestroySelfOnRangeHasTargetEffect::ApplyArchive(const Core::Archive::EffectArchive& archive) {
    BaseEffect::ApplyArchive(archive);
    // Only restores the subscription; no test runs until the next rune event.
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR && Rune() != nullptr) Listen(true);
}

void DestroySelfOnRangeHasTargetEffect::Dispose() {
    Listen(false);
    BaseEffect::Dispose();
}

engine::Routine DestroySelfOnRangeHasTargetEffect::TryDestroySelf(std::shared_ptr<BaseEffect>, bool immediate) {
    BaseRune* owner = Rune();
    const RunePlatform* current = RunePlatform::Current();
    // A rune that has already left (an earlier test destroyed it) tests nothing.
    const bool onMachine = current != nullptr && owner != nullptr && current->Item(owner->Pos()) == owner;
    // The loop walks a copied list of shared pointers, so runes that leave the machine during the
    // awaits stay valid here. Off the machine, the empty list skips straight to the end.
    for (const std::shared_ptr<BaseRune>& rune : onMachine ? EffectUtils::Snapshot() : std::vector<std::shared_ptr<BaseRune>>{}) {
        if (!IDConditionIsSuccess(*rune) || !RunePlatform::RuneIsInRange(owner, *rune, EffectStruct().effectRangeType())) continue;
        co_await BattleManager::Presentation().RuneTrigger(*owner, DamageEffectUtils::kTriggerTime);
        // Tests can overlap, since each event starts its own. Another one may have removed the
        // owner during this pulse, hence the second look at the cell.
        if (RunePlatform* platform = RunePlatform::Current(); platform != nullptr && platform->Item(owner->Pos()) == owner) {
            platform->RemoveRune(owner, {});
        }
        co_await EffectUtils::WaitSeconds(RuneBasicEffectData::RemoveFromPlatformAnimTime);
        break;
    }
    // An event-driven test holds no turn in the executor, so it must not finish one.
    if (!immediate) ExecuteFinish();
}

void DestroySelfOnRangeHasTargetEffect::Listen(bool listen) {
    // Without this check, a repeated call would register the handler twice, and each event would
    // start two tests.
    if (listen == _listening) return;
    if (listen) EventManager::AddListener<AddOrReplaceRuneEve>(this, &DestroySelfOnRangeHasTargetEffect::OnAddOrReplaceRune, 0);
    else EventManager::RemoveListener<AddOrReplaceRuneEve>(this, &DestroySelfOnRangeHasTargetEffect::OnAddOrReplaceRune);
    _listening = listen;
}

void DestroySelfOnRangeHasTargetEffect::OnAddOrReplaceRune(const AddOrReplaceRuneEve* e) {
    // A plain removal brings no new rune into range, so it is ignored. The owner's own placement
    // is already tested by OnAddToPlatform.
    if (e == nullptr || e->OldRune() == Rune() || e->Rune() == nullptr || e->Rune() == Rune()) return;
    StartEffectRoutine(TryDestroySelf(shared_from_this(), true));
}
