#pragma once
// AddDamageBuff: adds a fixed amount to the rune's damage (64-bit).
// Given by an effect to a rune, owned by that rune; folded in the order buffs were added.
// Saved as _longPar = [AddDamage].

#include <cstdint>
#include <string_view>

#include "core/effect/buff/BaseBuff.h"

class AddDamageBuff final : public BaseBuff {
public:
    static constexpr std::string_view kClassName = "AddDamageBuff";

    AddDamageBuff(BaseRune& rune, BaseEffect* effectSource, std::int64_t addDamage = 0);

    std::int64_t AddDamage() const { return _addDamage; }
    // Changes the value; it takes effect at the carrying rune's next CalBuffData.
    void SetAddDamage(std::int64_t value) { _addDamage = value; }

    std::string_view ClassName() const override { return kClassName; }
    RuneBuffDamageData HandleDamage(RuneBuffDamageData data) const override;
    void FillArchive(Core::Archive::BuffArchive& archive) const override;
    void ApplyArchive(const Core::Archive::BuffArchive& archive) override;

private:
    std::int64_t _addDamage;
};
