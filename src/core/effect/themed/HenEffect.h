#pragma once
// HenSpecialEffect: the hen, a look of OnAddRuneFailAddAtkEffect (type 996): an egg bursts from
// its cell (0.5 s) before every added rune and before every attack gain. The rules are the base
// class's.

#include "core/effect/spawn/OnAddRuneFailAddAtkEffect.h"

class HenSpecialEffect final : public OnAddRuneFailAddAtkEffect {
public:
    explicit HenSpecialEffect(const ConfigData::Conf_Effect_Struct& effectStruct) : OnAddRuneFailAddAtkEffect(effectStruct) {}

    engine::Routine AddBuffAnim() override;
    engine::Routine AddRuneAnim(const BaseRune& rune) override;
};
