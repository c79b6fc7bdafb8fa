#pragma once
// InvalidateTheEffectIdBuff: switches off the rune's effect with a configuration id (appended to the invalidation list).
// Given by an effect to a rune, owned by that rune; folded in the order buffs were added.
// Saved as _intPar = [EffectId].

#include <cstdint>
#include <string_view>

#include "core/effect/buff/BaseBuff.h"

class InvalidateTheEffectIdBuff final : public BaseBuff {
public:
    static constexpr std::string_view kClassName = "InvalidateTheEffectIdBuff";

    InvalidateTheEffectIdBuff(BaseRune& rune, BaseEffect* effectSource, int effectId = 0);

    int EffectId() const { return _effectId; }
    // Changes the value; it takes effect at the carrying rune's next CalBuffData.
    void SetEffectId(int value) { _effectId = value; }

    std::string_view ClassName() const override { return kClassName; }
    RuneBuffEffectData HandleEffectAttribute(RuneBuffEffectData data) const override;
    void FillArchive(Core::Archive::BuffArchive& archive) const override;
    void ApplyArchive(const Core::Archive::BuffArchive& archive) override;

private:
    int _effectId;
};
