/*
 * Turns the loss of one rune into chances for new ones, driven by events, not by rounds.
 * OnAddToPlatform and ApplyArchive subscribe through Listen; OnRemoveFromPlatform, Dispose and the
 * destructor unsubscribe through it, with _listening holding the current state. OnAddOrReplaceRune
 * then filters the outgoing rune and makes its attempts in a plain loop that awaits nothing.
 */
#include "core/effect/spawn/AddRuneRandomPosOnTargetRuneDestroyEffect.h"

#include "core/effect/DamageEffectUtils.h"
#include "core/effect/EffectUtils.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"
#include "framework/common/Logger.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"

using ConfigData::Conf_TriggerType_Enum;
using Orvel::Event::EventManager;

AddRuneRandomPosOnTargetRuneDestroyEffect::AddRuneRandomPosOnTargetRuneDestroyEffect(const ConfigData::Conf_Effect_Struct& effectStruct)
    : BaseEffect(effectStruct) {
    CheckConfig(6, {Conf_TriggerType_Enum::APPEAR});
}

AddRuneRandomPosOnTargetRuneDestroyEffect::~AddRuneRandomPosOnTargetRuneDestroyEffect() { Listen(false); }

void AddRuneRandomPosOnTargetRuneDestroyEffect::OnAddToPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) Listen(true);
    ExecuteFinish();
}

void AddRuneRandomPosOnTargetRuneDestroyEffect::OnRemoveFromPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) Listen(false);
    ExecuteFinish();
}

void AddRuneRandomPosOnTargetRuneDestroyEffect::ApplyArchive(const Core::Archive::EffectArchive& archive) {
    BaseEffect::ApplyArchive(archive);
    // If OnAddToPlatform also runs for a restored effect, the _listening check in Listen drops the
    // second subscription.
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) Listen(true);
}

void AddRuneRandomPosOnTargetRuneDestroyEffect::Dispose() {
    Listen(false);
    BaseEffect::Dispose();
}

void AddRuneRandomPosOnTargetRuneDestroyEffect::Listen(bool listen) {
    // Keeps at most one registration per effect, so Dispose followed by the destructor removes the
    // listener only once.
    if (listen == _listening) return;
    if (listen) EventManager::AddListener<AddOrReplaceRuneEve>(this, &AddRuneRandomPosOnTargetRuneDestroyEffect::OnAddOrReplaceRune, 0);
    else EventManager::RemoveListener<AddOrReplaceRuneEve>(this, &AddRuneRandomPosOnTargetRuneDestroyEffect::OnAddOrReplaceRune);
    _listening = listen;
}

void AddRuneRandomPosOnTargetRuneDestroyEffect::OnAddOrReplaceRune(const AddOrReplaceRuneEve* e) {
    if (e == nullptr || e->OldRune() == nullptr) return;
    // The owner's own arrival or departure does not count. An effect without a rune skips this
    // test.
    if (Rune() != nullptr && (e->OldRune() == Rune() || e->Rune() == Rune())) return;
    if (!IDConditionIsSuccess(*e->OldRune())) return;
    for (int attempt = 0; attempt < Param(2); ++attempt) {
        const RunePlatform* platform = RunePlatform::Current();
        // Checked again on each attempt because the previous placement may have taken the last
        // empty cell.
        if (platform == nullptr || platform->IsFull()) break;
        // A failed roll uses up its attempt: with p[2] = 3 there are three rolls at most, however
        // many succeed.
        if (!EffectUtils::RollPercent(Param(3))) continue;
        std::shared_ptr<BaseRune> made = EffectUtils::DrawOne(Param(4), Param(5));
        if (made == nullptr) {
            Logger::ErrorFormat("EffectID: {0},随机到空了?", Id());
            continue;
        }
        StartEffectRoutine(DamageEffectUtils::OwnerTrigger(*this));
        EffectUtils::PlaceOnRandomEmptyCell(std::move(made));
    }
}
