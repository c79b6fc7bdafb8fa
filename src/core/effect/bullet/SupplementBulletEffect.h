#pragma once
// SupplementBulletEffect (type 986): at each round begin the owning rune reloads every gun on the
// machine that passes its filter (every rune showing a bullet counter, EffectNeedBulletNum ≥ 0)
// with p[2] bullets, one at a time. Needs an owning rune.
// Params: p[0], p[1] filter; p[2] bullets added to each gun.

#include "core/effect/BaseEffect.h"

class SupplementBulletEffect final : public BaseEffect {
public:
    static constexpr float kPerBulletWait = 0.1f;
    static constexpr float kPerRuneWait = 0.3f;

    explicit SupplementBulletEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

    void OnBeginRoleRound() override;

private:
    engine::Routine Run(std::shared_ptr<BaseEffect> keepAlive);
};
