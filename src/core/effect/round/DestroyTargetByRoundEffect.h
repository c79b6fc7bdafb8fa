#pragma once
// DestroyTargetByRoundEffect (type 6): every ConfRound role rounds (RoundCountingEffect), with a
// chance of p[4] % plus the rune's probability addition, destroys the runes of the standard target
// selection (filter, range, group) in machine order, at most p[3] of them (≤ 0 = all); the owner
// pulses once before the first removal. Configured DISAPPEAR it acts when its rune leaves (not when
// merge-replaced); configured USE, a tool rune destroys the rune on the cell it is used on.
//
// Works for a rune or an item (an item shows no countdown and has no probability addition).
// Params: p[0], p[1] filter; p[2] interval; p[3] most destroyed; p[4] chance in percent.

#include "core/effect/round/RoundCountingEffect.h"

class DestroyTargetByRoundEffect final : public RoundCountingEffect {
public:
    explicit DestroyTargetByRoundEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

    void OnRemoveFromPlatform() override;
    void OnUsed() override;

protected:
    void TryAct() override;

private:
    engine::Routine TryDestroyTarget(std::shared_ptr<BaseEffect> keepAlive);
};
