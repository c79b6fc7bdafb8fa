/*
 * Adds weight to a rune kind when the owner arrives and takes it away when the owner leaves.
 */
#include "core/effect/bullet/TargetRuneRandomWeightAdditionEffect.h"

#include "core/rune/GameRandomizerData.h"

using ConfigData::Conf_TargetIDType_Enum;
using ConfigData::Conf_TriggerType_Enum;

TargetRuneRandomWeightAdditionEffect::TargetRuneRandomWeightAdditionEffect(const ConfigData::Conf_Effect_Struct& effectStruct)
    : BaseEffect(effectStruct) {
    CheckConfig(3, {Conf_TriggerType_Enum::APPEAR});
}

void TargetRuneRandomWeightAdditionEffect::OnAddToPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) {
        GameRandomizerData::RuneWeightAddition(static_cast<Conf_TargetIDType_Enum>(Param(0)), Param(1), Param(2));
    }
    ExecuteFinish();
}

void TargetRuneRandomWeightAdditionEffect::OnRemoveFromPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) {
        // Must mirror the call in OnAddToPlatform, with the same id type, id and amount. A
        // difference would leave weight behind in the randomizer, where it is also saved.
        GameRandomizerData::RuneWeightReduce(static_cast<Conf_TargetIDType_Enum>(Param(0)), Param(1), Param(2));
    }
    ExecuteFinish();
}
