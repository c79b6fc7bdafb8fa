#pragma once
// AddAtkAndDestroyTargetEffect (type 4): at the start of the role's round the owning rune devours
// the runes in its range that match its filter (its own rune too when it matches), in the order
// p[3] asks, at most p[2] of them (0 = no limit), and gains attack for each: p[4], or the devoured
// rune's damage when p[4] is −1. The gain is one new AddDamageBuff per round (they accumulate).
//
// Params: p[0], p[1] filter; p[2] most destroyed; p[3] order (1 = configuration id descending,
// 2 = ascending, else machine order); p[4] attack per rune (−1 = its damage).

#include "core/effect/BaseEffect.h"

class AddAtkAndDestroyTargetEffect final : public BaseEffect {
public:
    explicit AddAtkAndDestroyTargetEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

    void OnBeginRoleRound() override;

private:
    engine::Routine Devour(std::shared_ptr<BaseEffect> keepAlive);
};
