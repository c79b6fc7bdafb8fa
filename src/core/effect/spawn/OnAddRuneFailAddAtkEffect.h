#pragma once
// OnAddRuneFailAddAtkEffect (type 996), the continuous trigger: at each round begin the owning rune
// makes an attempt — with a chance of p[2] % plus its probability addition (a real roll) it puts a
// new rune (p[0] id type, p[1] id; any rune when p[1] is 0) on a random empty cell, and when the
// machine is full or no rune comes it gains p[3] attack instead (AddDamageBuff). After each attempt
// it tries again with the rune's continuous-trigger chance: at most 51 attempts in one round
// ("连续触发次数达到了50次!!"), and a chance of 100 % or more stops after the first attempt
// ("连续触发概率达到了100%!"). Its DISAPPEAR takes all the gained attack back.
//
// AddBuffAnim and AddRuneAnim are the step sequences played before an attack gain and before a
// placed rune (empty here; the hen replaces them). Needs an owning rune.
// Params: p[0], p[1] rune to create; p[2] chance; p[3] attack per failed attempt.

#include "core/effect/BaseEffect.h"

class OnAddRuneFailAddAtkEffect : public BaseEffect {
public:
    static constexpr int kMaxAttempts = 51;
    static constexpr float kAfterAddWait = 0.6f;

    explicit OnAddRuneFailAddAtkEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

    void OnBeginRoleRound() override;
    void OnRemoveFromPlatform() override;

    virtual engine::Routine AddBuffAnim();
    virtual engine::Routine AddRuneAnim(const BaseRune& rune);

private:
    engine::Routine Run(std::shared_ptr<BaseEffect> keepAlive);
    engine::Routine AddSequence();
    void GainAttack();
};
