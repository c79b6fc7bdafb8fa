#pragma once
// MultiplyDamageBuff: multiplies the rune's damage by an integer factor.
// Given by an effect to a rune, owned by that rune; folded in the order buffs were added.
// Saved as _intPar = [MultiplyDamage].

#include <cstdint>
#include <string_view>

#include "core/effect/buff/BaseBuff.h"

class MultiplyDamageBuff final : public BaseBuff {
public:
    static constexpr std::string_view kClassName = "MultiplyDamageBuff";

    MultiplyDamageBuff(BaseRune& rune, BaseEffect* effectSource, int multiplyDamage = 0);

    int MultiplyDamage() const { return _multiplyDamage; }
    // Changes the value; it takes effect at the carrying rune's next CalBuffData.
    void SetMultiplyDamage(int value) { _multiplyDamage = value; }

    std::string_view ClassName() const override { return kClassName; }
    RuneBuffDamageData HandleDamage(RuneBuffDamageData data) const override;
    void FillArchive(Core::Archive::BuffArchive& archive) const override;
    void ApplyArchive(const Core::Archive::BuffArchive& archive) override;

private:
    int _multiplyDamage;
};
