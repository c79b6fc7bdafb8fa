#pragma once
// ResistFatalInjuryEffect (type 980): while its owner (item or rune) is held or on the machine, the
// role carries a ResistFatalInjuryRoleBuff that blocks one fatal hit and then spends the owner;
// the owner's DISAPPEAR takes the buff away. Configured APPEAR.

#include "core/effect/BaseEffect.h"

class ResistFatalInjuryEffect final : public BaseEffect {
public:
    explicit ResistFatalInjuryEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

    void OnAddToPlatform() override;
    void OnRemoveFromPlatform() override;
};
