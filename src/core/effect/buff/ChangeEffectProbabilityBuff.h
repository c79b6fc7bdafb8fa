#pragma once
// ChangeEffectProbabilityBuff: raises the trigger probability of the rune's chance-based effects.
// Given by an effect to a rune, owned by that rune; folded in the order buffs were added.
// Saved as _intPar = [Addition].

#include <cstdint>
#include <string_view>

#include "core/effect/buff/BaseBuff.h"

class ChangeEffectProbabilityBuff final : public BaseBuff {
public:
    static constexpr std::string_view kClassName = "ChangeEffectProbabilityBuff";

    ChangeEffectProbabilityBuff(BaseRune& rune, BaseEffect* effectSource, int addition = 0);

    int Addition() const { return _addition; }
    // Changes the value; it takes effect at the carrying rune's next CalBuffData.
    void SetAddition(int value) { _addition = value; }

    std::string_view ClassName() const override { return kClassName; }
    RuneBuffEffectData HandleEffectAttribute(RuneBuffEffectData data) const override;
    void FillArchive(Core::Archive::BuffArchive& archive) const override;
    void ApplyArchive(const Core::Archive::BuffArchive& archive) override;

private:
    int _addition;
};
