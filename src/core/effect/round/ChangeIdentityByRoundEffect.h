#pragma once
// ChangeIdentityByRoundEffect (type 5): every ConfRound role rounds (RoundCountingEffect) the
// owning rune transforms the runes in its range — itself only for target group SELF, every rune in
// range but itself for OTHER — into new runes of the identity (p[0] id type, p[1] id), one after
// another (RuneIdentityChange). A ChangeChangeIdentityTargetBuff on the owning rune (type 983)
// redirects the identity; each such buff pulses the rune first.
//
// Needs an owning rune. Watches the rune's buffs from placement (or load), so a change of its
// round reduction shows in the countdown at once. Params: p[0], p[1] identity; p[2] interval.

#include "core/effect/round/RoundCountingEffect.h"

class ChangeIdentityByRoundEffect final : public RoundCountingEffect {
public:
    explicit ChangeIdentityByRoundEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

    void Dispose() override;

protected:
    void TryAct() override;
    void OnCountdownShown() override;

private:
    void WatchOwnerBuffs(bool watch);
    void OnOwnerBuffChanged();
    engine::Routine TryChangeIdentity(std::shared_ptr<BaseEffect> keepAlive);

    bool _watching = false;
};
