#pragma once
// The effect modifiers a rune's buffs gather (probability addition, round reduction, continuous
// trigger chance, extra bullets, identity-change target, switched-off effect ids). A small value
// record rebuilt by BaseRune::CalBuffData through every buff's HandleEffectAttribute; the rune's
// own effects read it.

#include <vector>

struct RuneBuffEffectData {
    // Added to the trigger probability of the rune's chance-based effects.
    int ProbabilityAddition = 0;
    // Rounds taken off the rune's round-counting effects.
    int RoundNumReduce = 0;
    // Chance that the rune's effect triggers again.
    int ProbabilityOfContinuousTrigger = 0;
    // Extra bullets fired by the rune's bullet effects.
    int EmissionBulletAdditional = 0;
    // Redirected target of the rune's identity-change effect (a Conf_TargetIDType_Enum value and an id).
    int ChangeIdentityTargetIDType = 0;
    int ChangeIdentityTargetID = 0;
    // Conf_Effect ids of the rune's effects that are switched off (duplicates kept).
    std::vector<int> InvalidateTheEffectIdList;

    // All numbers 0, an empty list.
    static RuneBuffEffectData NewInstance() { return RuneBuffEffectData{}; }

    bool IsInvalidated(int effectId) const;
};
