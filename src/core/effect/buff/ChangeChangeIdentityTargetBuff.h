#pragma once
// ChangeChangeIdentityTargetBuff: redirects what the rune's identity-change effect turns the rune
// into (a Conf_TargetIDType_Enum value and an id). The last such buff in the list wins.
// Given by an effect to a rune, owned by that rune. Saved as _intPar = [idType, id].

#include <string_view>

#include "core/effect/buff/BaseBuff.h"

class ChangeChangeIdentityTargetBuff final : public BaseBuff {
public:
    static constexpr std::string_view kClassName = "ChangeChangeIdentityTargetBuff";

    ChangeChangeIdentityTargetBuff(BaseRune& rune, BaseEffect* effectSource, int idType = 0, int id = 0);

    int IdType() const { return _idType; }
    int TargetId() const { return _id; }

    std::string_view ClassName() const override { return kClassName; }
    RuneBuffEffectData HandleEffectAttribute(RuneBuffEffectData data) const override;
    void FillArchive(Core::Archive::BuffArchive& archive) const override;
    void ApplyArchive(const Core::Archive::BuffArchive& archive) override;

private:
    int _idType;
    int _id;
};
