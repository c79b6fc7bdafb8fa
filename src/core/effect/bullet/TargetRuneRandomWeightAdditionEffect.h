#pragma once
// TargetRuneRandomWeightAdditionEffect (type 990): while its owner (rune or item) is on the
// machine or held, the rune kind p[0] id type, p[1] id is drawn with p[2] more weight. The weight
// is saved with the randomizer, so a load re-applies nothing. Configured APPEAR.

#include "core/effect/BaseEffect.h"

class TargetRuneRandomWeightAdditionEffect final : public BaseEffect {
public:
    explicit TargetRuneRandomWeightAdditionEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

    void OnAddToPlatform() override;
    void OnRemoveFromPlatform() override;
};
