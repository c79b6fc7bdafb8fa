#pragma once
// ReplaceRuneByDirectionInLottoResultEffect (type 988): after a spin that picked its rune, the rune
// hands its place in the spin result to the first rune found from its cell in direction p[0]
// (1: y + 1, 2: y − 1, 3: x − 1, 4: x + 1), skipping empty cells. When that rune carries a type-988
// effect too, its effect continues the chain from there; an effect already used in the chain ends
// it (two runes facing each other stop after two replacements). A direction outside 1–4 logs
// "未实现的方向??" and ends the chain. Needs an owning rune. Params: p[0] direction.

#include <vector>

#include "core/effect/BaseEffect.h"

class ReplaceRuneByDirectionInLottoResultEffect final : public BaseEffect {
public:
    static constexpr float kReplaceSelectTime = 0.4f;
    static constexpr float kStepWait = 0.2f;

    explicit ReplaceRuneByDirectionInLottoResultEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

    void OnLottoRuneFinish() override;

    // The first rune from the effect's rune in its direction, or null.
    static BaseRune* FindTarget(const ReplaceRuneByDirectionInLottoResultEffect& effect);

private:
    engine::Routine Chain(std::shared_ptr<BaseEffect> keepAlive);
};
