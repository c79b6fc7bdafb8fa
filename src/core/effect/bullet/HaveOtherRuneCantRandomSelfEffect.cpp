/*
 * Puts the owning rune on the platform's spin ignore list or takes it off, depending on the other
 * runes owned. Refresh works the answer out from scratch rather than adjusting a counter, so it
 * can run at any time and in any order of events. It is called on placement and from the event
 * handler.
 */
#include "core/effect/bullet/HaveOtherRuneCantRandomSelfEffect.h"

#include <algorithm>

#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"

using ConfigData::Conf_TriggerType_Enum;
using Orvel::Event::EventManager;

HaveOtherRuneCantRandomSelfEffect::HaveOtherRuneCantRandomSelfEffect(const ConfigData::Conf_Effect_Struct& effectStruct)
    : BaseEffect(effectStruct) {
    CheckConfig(0, {Conf_TriggerType_Enum::APPEAR});
}

HaveOtherRuneCantRandomSelfEffect::~HaveOtherRuneCantRandomSelfEffect() { Listen(false); }

void HaveOtherRuneCantRandomSelfEffect::OnAddToPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR && Rune() != nullptr) {
        // The handler skips events about the own rune, so its own arrival needs this direct check.
        Refresh();
        Listen(true);
    }
    ExecuteFinish();
}

void HaveOtherRuneCantRandomSelfEffect::OnRemoveFromPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR && Rune() != nullptr) {
        // Clears the entry whether or not one was set, so that none stays behind for a rune that
        // has left.
        if (RunePlatform* platform = RunePlatform::Current()) platform->CancelLottoIgnoreRune(Rune());
        Listen(false);
    }
    ExecuteFinish();
}

void HaveOtherRuneCantRandomSelfEffect::ApplyArchive(const Core::Archive::EffectArchive& archive) {
    BaseEffect::ApplyArchive(archive);
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR && Rune() != nullptr) Listen(true);
}

void HaveOtherRuneCantRandomSelfEffect::Dispose() {
    Listen(false);
    BaseEffect::Dispose();
}

void HaveOtherRuneCantRandomSelfEffect::Refresh() {
    RunePlatform* platform = RunePlatform::Current();
    BaseRune* owner = Rune();
    if (platform == nullptr || owner == nullptr) return;
    const auto& runes = platform->OwnedRuneView();
    const bool otherKind = std::any_of(runes.begin(), runes.end(), [owner](const std::shared_ptr<BaseRune>& rune) {
        // Copies with the owner's configuration id do not count: three of them alone stay
        // drawable, while a single rune with another id is enough to exclude the owner.
        return rune->ConfId() != owner->ConfId();
    });
    if (otherKind) platform->AddLottoIgnoreRune(owner);
    else platform->CancelLottoIgnoreRune(owner);
}

void HaveOtherRuneCantRandomSelfEffect::Listen(bool listen) {
    // Makes repeated calls harmless, since removal, Dispose and the destructor can all ask to stop
    // listening.
    if (listen == _listening) return;
    if (listen) EventManager::AddListener<AddOrReplaceRuneEve>(this, &HaveOtherRuneCantRandomSelfEffect::OnAddOrReplaceRune, 0);
    else EventManager::RemoveListener<AddOrReplaceRuneEve>(this, &HaveOtherRuneCantRandomSelfEffect::OnAddOrReplaceRune);
    _listening = listen;
}

void HaveOtherRuneCantRandomSelfEffect::OnAddOrReplaceRune(const AddOrReplaceRuneEve* e) {
    // Own arrival and departure are handled by the platform callbacks. Refreshing on the departure
    // could put the leaving rune back on the ignore list.
    if (e == nullptr || e->OldRune() == Rune() || e->Rune() == Rune()) return;
    Refresh();
}
