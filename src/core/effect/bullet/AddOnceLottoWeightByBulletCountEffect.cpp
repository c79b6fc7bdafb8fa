/*
 * Counts bullet events between round begins and converts the count into spin weight that lasts for
 * one spin. _bulletCount gathers for the next round begin, while _addedBulletCount remembers what
 * is applied now, so the weight is taken off in the same amount it went on.
 */
#include "core/effect/bullet/AddOnceLottoWeightByBulletCountEffect.h"

#include "core/rune/GameRandomizerData.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"

using ConfigData::Conf_TargetIDType_Enum;
using ConfigData::Conf_TriggerType_Enum;
using Orvel::Event::EventManager;

AddOnceLottoWeightByBulletCountEffect::AddOnceLottoWeightByBulletCountEffect(const ConfigData::Conf_Effect_Struct& effectStruct)
    : BaseEffect(effectStruct) {
    CheckConfig(3, {Conf_TriggerType_Enum::APPEAR});
}

// The listener is registered with a raw this pointer, so it must be gone before the object is.
AddOnceLottoWeightByBulletCountEffect::~AddOnceLottoWeightByBulletCountEffect() { Listen(false); }

void AddOnceLottoWeightByBulletCountEffect::OnAddToPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) Listen(true);
    ExecuteFinish();
}

void AddOnceLottoWeightByBulletCountEffect::OnRemoveFromPlatform() {
    // Covers an owner that leaves between the round begin and the end of the spin, while the
    // weight is still on.
    TakeWeightOff();
    Listen(false);
    ExecuteFinish();
}

void AddOnceLottoWeightByBulletCountEffect::OnBeginRoleRound() {
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) {
        // Moving the count over lets bullets fired from now on count for the next round. With 5
        // bullets and p[2] = 10, a weight of 50 goes on here and the same 50 comes off later.
        _addedBulletCount = _bulletCount;
        _bulletCount = 0;
        // No bullets, no weight: an empty change would only leave a 0 entry in the save.
        if (_addedBulletCount != 0) {
            GameRandomizerData::RuneWeightAddition(static_cast<Conf_TargetIDType_Enum>(Param(0)), Param(1), _addedBulletCount * Param(2));
        }
    }
    ExecuteFinish();
}

void AddOnceLottoWeightByBulletCountEffect::OnLottoRuneFinish() {
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) TakeWeightOff();
    ExecuteFinish();
}

void AddOnceLottoWeightByBulletCountEffect::FillArchive(Core::Archive::EffectArchive& archive) const {
    BaseEffect::FillArchive(archive);
    archive._intPar = {_bulletCount, _addedBulletCount};
}

void AddOnceLottoWeightByBulletCountEffect::ApplyArchive(const Core::Archive::EffectArchive& archive) {
    BaseEffect::ApplyArchive(archive);
    // A list that is too short leaves the absent count at 0. The weight itself is not added again.
    _bulletCount = archive._intPar.size() > 0 ? archive._intPar[0] : 0;
    _addedBulletCount = archive._intPar.size() > 1 ? archive._intPar[1] : 0;
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) Listen(true);
}

void AddOnceLottoWeightByBulletCountEffect::Dispose() {
    Listen(false);
    BaseEffect::Dispose();
}

void AddOnceLottoWeightByBulletCountEffect::TakeWeightOff() {
    // The count is zeroed after each reduction, so leaving the machine after the spin has finished
    // does not reduce the weight twice.
    if (_addedBulletCount == 0) return;
    GameRandomizerData::RuneWeightReduce(static_cast<Conf_TargetIDType_Enum>(Param(0)), Param(1), _addedBulletCount * Param(2));
    _addedBulletCount = 0;
}

void AddOnceLottoWeightByBulletCountEffect::Listen(bool listen) {
    if (listen == _listening) return;
    if (listen) EventManager::AddListener<EmissionBulletEve>(this, &AddOnceLottoWeightByBulletCountEffect::OnEmissionBullet, 0);
    else EventManager::RemoveListener<EmissionBulletEve>(this, &AddOnceLottoWeightByBulletCountEffect::OnEmissionBullet);
    _listening = listen;
}

void AddOnceLottoWeightByBulletCountEffect::OnEmissionBullet() { ++_bulletCount; }
