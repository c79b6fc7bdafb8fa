/*
 * Compares an incoming hit with the role's current HP and, when it is fatal, writes the full
 * amount into ResistInjury before the buff's source is spent.
 */
#include "core/effect/buff/ResistFatalInjuryRoleBuff.h"

#include "core/battle/BattleManager.h"
#include "core/battle/Role.h"
#include "core/battle/RoleData.h"
#include "core/battle/props/BaseProps.h"
#include "core/effect/BaseEffect.h"
#include "core/rune/RunePlatform.h"

ResistFatalInjuryRoleBuff::ResistFatalInjuryRoleBuff(BaseEffect* effectSource) : BaseRoleBuff(effectSource) {}

RoleBuffGetDamageData ResistFatalInjuryRoleBuff::HandleGetDamage(RoleBuffGetDamageData data) {
    BattleManager* battle = BattleManager::HasIns() ? BattleManager::Ins() : nullptr;
    const ::Role* role = battle != nullptr ? battle->Role() : nullptr;
    const RoleData* roleData = role != nullptr ? role->Data() : nullptr;
    // Damage equal to HP is already fatal: at 10 HP a hit of 10 is resisted, a hit of 9 passes.
    // Without a battle or role data the hit passes too.
    if (roleData == nullptr || data.Damage() < roleData->Hp()) return data;

    data.ResistInjury = data.Damage();
    // Spending the source runs its DISAPPEAR, which removes this buff: touch no member after it.
    BaseEffect* source = EffectSource();
    // A buff with no source still resists; there is just nothing to spend.
    if (source == nullptr) return data;
    if (BaseProps* props = source->Props()) {
        battle->UsedProps(*props);
    } else if (BaseRune* rune = source->Rune()) {
        if (RunePlatform* platform = RunePlatform::Current()) platform->RemoveRune(rune, {});
    }
    return data;
}
