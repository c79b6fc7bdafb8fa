#pragma once
// DestroyTargetRuneAndAddRuneRandomPosEffect (type 982): at each round begin the owning rune
// destroys the runes in its range that pass its filter (its own rune too when it passes), in
// machine order, and after each destruction makes p[2] attempts, each with a chance of p[5] %, to
// put a new rune (p[3] id type, p[4] id) on a random empty cell. It goes on to the next rune only
// while fewer than p[6] have been destroyed (at least one always is).
// Params: p[0], p[1] filter; p[2] attempts; p[3], p[4] rune to create; p[5] chance; p[6] most.

#include "core/effect/BaseEffect.h"

class DestroyTargetRuneAndAddRuneRandomPosEffect final : public BaseEffect {
public:
    static constexpr float kAttemptWait = 0.1f;

    explicit DestroyTargetRuneAndAddRuneRandomPosEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

    void OnBeginRoleRound() override;

private:
    engine::Routine Run(std::shared_ptr<BaseEffect> keepAlive);
    engine::Routine AddAttempt();
};
