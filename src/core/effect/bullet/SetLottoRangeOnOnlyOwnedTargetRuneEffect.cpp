/*
 * Switches the platform's spin range between p[2] and ALL by testing the runes in range of the
 * owner against the filter. The whole set is tested again on placement and after each rune change
 * that does not concern the owner, so no count of matching runes has to be kept. The range is a
 * single setting on the platform, and each test overwrites it.
 */
#include "core/effect/bullet/SetLottoRangeOnOnlyOwnedTargetRuneEffect.h"

#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"

using ConfigData::Conf_EffectRangeType_Enum;
using ConfigData::Conf_TriggerType_Enum;
using Orvel::Event::EventManager;

SetLottoRangeOnOnlyOwnedTargetRuneEffect::SetLottoRangeOnOnlyOwnedTargetRuneEffect(const ConfigData::Conf_Effect_Struct& effectStruct)
    : BaseEffect(effectStruct) {
    CheckConfig(3, {Conf_TriggerType_Enum::APPEAR});
}

SetLottoRangeOnOnlyOwnedTargetRuneEffect::~SetLottoRangeOnOnlyOwnedTargetRuneEffect() { Listen(false); }

void SetLottoRangeOnOnlyOwnedTargetRuneEffect::OnAddToPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) {
        Listen(true);
        TrySetLottoRange();
    }
    ExecuteFinish();
}

void SetLottoRangeOnOnlyOwnedTargetRuneEffect::OnRemoveFromPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) {
        // Sets ALL outright; the range that was active before this effect is not remembered.
        if (RunePlatform* platform = RunePlatform::Current()) platform->SetLottoRange(Conf_EffectRangeType_Enum::ALL);
        Listen(false);
    }
    ExecuteFinish();
}

void SetLottoRangeOnOnlyOwnedTargetRuneEffect::ApplyArchive(const Core::Archive::EffectArchive& archive) {
    BaseEffect::ApplyArchive(archive);
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) Listen(true);
}

void SetLottoRangeOnOnlyOwnedTargetRuneEffect::Dispose() {
    Listen(false);
    BaseEffect::Dispose();
}

void SetLottoRangeOnOnlyOwnedTargetRuneEffect::TrySetLottoRange() {
    RunePlatform* platform = RunePlatform::Current();
    if (platform == nullptr) return;
    for (const std::shared_ptr<BaseRune>& rune : platform->OwnedRuneView()) {
        // One failing rune decides: with two matching runes and one other in range, the result is
        // ALL. Runes out of range are not tested against the filter.
        if (RunePlatform::RuneIsInRange(Rune(), *rune, EffectStruct().effectRangeType()) && !IDConditionIsSuccess(*rune)) {
            platform->SetLottoRange(Conf_EffectRangeType_Enum::ALL);
            return;
        }
    }
    // Also reached when no rune at all is in range, because then none has failed.
    platform->SetLottoRange(static_cast<Conf_EffectRangeType_Enum>(Param(2)));
}

void SetLottoRangeOnOnlyOwnedTargetRuneEffect::Listen(bool listen) {
    if (listen == _listening) return;
    if (listen) EventManager::AddListener<AddOrReplaceRuneEve>(this, &SetLottoRangeOnOnlyOwnedTargetRuneEffect::OnAddOrReplaceRune, 0);
    else EventManager::RemoveListener<AddOrReplaceRuneEve>(this, &SetLottoRangeOnOnlyOwnedTargetRuneEffect::OnAddOrReplaceRune);
    _listening = listen;
}

void SetLottoRangeOnOnlyOwnedTargetRuneEffect::OnAddOrReplaceRune(const AddOrReplaceRuneEve* e) {
    // The own-rune test applies only when there is an owning rune. Without that guard, a null
    // Rune() would equal the null side of an event and the change would be ignored.
    if (e == nullptr || (Rune() != nullptr && (e->OldRune() == Rune() || e->Rune() == Rune()))) return;
    TrySetLottoRange();
}
