#pragma once
// ReplaceTargetInLottoResultEffect (type 11): after a spin that did not pick its rune, the rune
// takes the place of the first pick that passes its filter (with p[2] = 1: only of a pick whose
// damage is lower than its own). The replaced pick stays on the machine with its buffs. Needs an
// owning rune (an item's effect logs an error and does nothing).
// Params: p[0], p[1] filter; p[2] 1 = only a weaker pick.

#include "core/effect/BaseEffect.h"

class ReplaceTargetInLottoResultEffect final : public BaseEffect {
public:
    static constexpr float kReplaceSelectTime = 0.4f;
    static constexpr float kFinalWait = 1.0f;

    explicit ReplaceTargetInLottoResultEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

    void OnLottoRuneFinish() override;

private:
    engine::Routine Replace(std::shared_ptr<BaseEffect> keepAlive, std::shared_ptr<BaseRune> target);
};
