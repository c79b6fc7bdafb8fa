#pragma once
// ResistFatalInjuryRoleBuff: the role's one-time shield against a fatal hit. A hit that would
// take the role's last HP is resisted completely, and the shield's source is spent: its item is
// used up, or its rune is taken off the machine — whose DISAPPEAR then removes this buff. A hit
// that is not fatal passes unchanged and the shield stays. Given by ResistFatalInjuryEffect,
// owned by the role's data; saved with the base record only.

#include <string_view>

#include "core/effect/buff/BaseRoleBuff.h"

class ResistFatalInjuryRoleBuff final : public BaseRoleBuff {
public:
    static constexpr std::string_view kClassName = "ResistFatalInjuryRoleBuff";

    explicit ResistFatalInjuryRoleBuff(BaseEffect* effectSource);

    std::string_view ClassName() const override { return kClassName; }
    RoleBuffGetDamageData HandleGetDamage(RoleBuffGetDamageData data) override;
};
