#pragma once
// OnRandomAddRuneIsDemonDestroySelfEffect (type 994): at each round begin, with a chance of p[2] %
// (a real roll), the owning rune puts a new rune (p[0] id type, p[1] id; any rune when p[1] is 0)
// on a random empty cell; when that rune passes the filter p[3], p[4] the owning rune destroys
// itself. Needs an owning rune.
// Params: p[0], p[1] rune to create; p[2] chance; p[3], p[4] the kind that destroys the owner.

#include "core/effect/BaseEffect.h"

class OnRandomAddRuneIsDemonDestroySelfEffect final : public BaseEffect {
public:
    static constexpr float kBeforeSelfDestroyWait = 0.2f;

    explicit OnRandomAddRuneIsDemonDestroySelfEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

    void OnBeginRoleRound() override;

private:
    engine::Routine Run(std::shared_ptr<BaseEffect> keepAlive);
};
