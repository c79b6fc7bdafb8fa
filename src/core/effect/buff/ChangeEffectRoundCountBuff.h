#pragma once
// ChangeEffectRoundCountBuff: takes rounds off the rune's round-counting effects.
// Given by an effect to a rune, owned by that rune; folded in the order buffs were added.
// Saved as _intPar = [Reduce].

#include <cstdint>
#include <string_view>

#include "core/effect/buff/BaseBuff.h"

class ChangeEffectRoundCountBuff final : public BaseBuff {
public:
    static constexpr std::string_view kClassName = "ChangeEffectRoundCountBuff";

    ChangeEffectRoundCountBuff(BaseRune& rune, BaseEffect* effectSource, int reduce = 0);

    int Reduce() const { return _reduce; }
    // Changes the value; it takes effect at the carrying rune's next CalBuffData.
    void SetReduce(int value) { _reduce = value; }

    std::string_view ClassName() const override { return kClassName; }
    RuneBuffEffectData HandleEffectAttribute(RuneBuffEffectData data) const override;
    void FillArchive(Core::Archive::BuffArchive& archive) const override;
    void ApplyArchive(const Core::Archive::BuffArchive& archive) override;

private:
    int _reduce;
};
