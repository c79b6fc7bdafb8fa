/*
 * Ties a role buff to the stay of its owner. Adding the owner creates the buff with this effect as
 * its source, and removing the owner takes away the buffs of that same source. Under another
 * trigger type both hooks merely finish.
 */
#include "core/effect/lotto/ResistFatalInjuryEffect.h"

#include "core/battle/BattleManager.h"
#include "core/battle/Role.h"
#include "core/battle/RoleData.h"
#include "core/effect/buff/ResistFatalInjuryRoleBuff.h"

using ConfigData::Conf_TriggerType_Enum;

namespace {

// Null without a battle, a role or role data; the callers then skip the buff but still finish
// their turn.
RoleData* CurrentRoleData() {
    BattleManager* battle = BattleManager::HasIns() ? BattleManager::Ins() : nullptr;
    ::Role* role = battle != nullptr ? battle->Role() : nullptr;
    return role != nullptr ? role->Data() : nullptr;
}

}  // namespace

ResistFatalInjuryEffect::ResistFatalInjuryEffect(const ConfigData::Conf_Effect_Struct& effectStruct) : BaseEffect(effectStruct) {
    CheckConfig(0, {Conf_TriggerType_Enum::APPEAR});
}

void ResistFatalInjuryEffect::OnAddToPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) {
        if (RoleData* data = CurrentRoleData()) data->AddBuff(std::make_unique<ResistFatalInjuryRoleBuff>(this));
    }
    ExecuteFinish();
}

void ResistFatalInjuryEffect::OnRemoveFromPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) {
        if (RoleData* data = CurrentRoleData()) data->RemoveBuffsBySource(*this);
    }
    ExecuteFinish();
}
