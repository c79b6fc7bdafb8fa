#pragma once
// ChangeRuneColorBuff: gives the rune another colour. The last colour buff in the list wins; when
// one is removed the rune first returns to its configured colour, and the recomputation that
// follows re-applies any colour buff that remains.
// Given by an effect to a rune, owned by that rune. Saved as _intPar = [colour].

#include <string_view>

#include "config/ConfigData/Conf_RuneColorType.h"
#include "core/effect/buff/BaseBuff.h"

class ChangeRuneColorBuff final : public BaseBuff {
public:
    static constexpr std::string_view kClassName = "ChangeRuneColorBuff";

    ChangeRuneColorBuff(BaseRune& rune, BaseEffect* effectSource,
                        ConfigData::Conf_RuneColorType_Enum color = ConfigData::Conf_RuneColorType_Enum{});

    ConfigData::Conf_RuneColorType_Enum Color() const { return _color; }

    std::string_view ClassName() const override { return kClassName; }
    RuneBuffAttributeData HandleAttribute(RuneBuffAttributeData data) const override;
    void OnRemove() override;
    void FillArchive(Core::Archive::BuffArchive& archive) const override;
    void ApplyArchive(const Core::Archive::BuffArchive& archive) override;

private:
    ConfigData::Conf_RuneColorType_Enum _color;
};
