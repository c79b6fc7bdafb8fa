#pragma once
// AddRuneRandomPosByRoundEffect (type 7): every ConfRound role rounds (RoundCountingEffect), with a
// chance of p[3] % plus the rune's probability addition, puts one new rune (p[0] id type, p[1] id)
// on a random empty cell; nothing on a full machine. Configured DISAPPEAR it acts once when its rune
// leaves the machine (not when merge-replaced).
//
// Needs an owning rune. Params: p[0], p[1] rune to create; p[2] interval; p[3] chance in percent.

#include "core/effect/round/RoundCountingEffect.h"

class AddRuneRandomPosByRoundEffect final : public RoundCountingEffect {
public:
    explicit AddRuneRandomPosByRoundEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

    void OnRemoveFromPlatform() override;

protected:
    void TryAct() override;

private:
    engine::Routine AddRune(std::shared_ptr<BaseEffect> keepAlive, std::shared_ptr<BaseRune> rune);
};
