#pragma once
// AbsorbReplaceEffect (type 1): after a spin that did not pick its rune, the rune absorbs the
// first pick that passes its filter — it gains that pick's damage for good (AddDamageBuff), flies
// onto it, takes its place in the spin result, destroys it and flies back; the result keeps its
// size. Needs an owning rune ("AbsorbReplaceEffect只支持符文使用" for an item).
// Params: p[0], p[1] filter on the picks; p[2] the executor priority.

#include "core/effect/BaseEffect.h"

class AbsorbReplaceEffect final : public BaseEffect {
public:
    static constexpr float kMoveTime = 0.3f;
    static constexpr float kReplaceSelectTime = 0.4f;
    static constexpr float kFinalWait = 0.5f;

    explicit AbsorbReplaceEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

    int Priority() const override { return Param(2); }
    void OnLottoRuneFinish() override;

private:
    engine::Routine Absorb(std::shared_ptr<BaseEffect> keepAlive, std::shared_ptr<BaseRune> target);
};
