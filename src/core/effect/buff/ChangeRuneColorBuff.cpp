/*
 * Sets the rune's colour during the attribute fold, and restores the original colour on removal.
 */
#include "core/effect/buff/ChangeRuneColorBuff.h"

#include "core/rune/BaseRune.h"
#include "framework/common/Logger.h"

ChangeRuneColorBuff::ChangeRuneColorBuff(BaseRune& rune, BaseEffect* effectSource,
                                         ConfigData::Conf_RuneColorType_Enum color)
    : BaseBuff(rune, effectSource), _color(color) {}

RuneBuffAttributeData ChangeRuneColorBuff::HandleAttribute(RuneBuffAttributeData data) const {
    data.RuneColorType = _color;
    return data;
}

// HandleAttribute can only set a colour, not undo one, so the reset has to happen here.
void ChangeRuneColorBuff::OnRemove() { Rune().SetColorToOrigin(); }

void ChangeRuneColorBuff::FillArchive(Core::Archive::BuffArchive& archive) const {
    BaseBuff::FillArchive(archive);
    archive._intPar->push_back(static_cast<int>(_color));
}

void ChangeRuneColorBuff::ApplyArchive(const Core::Archive::BuffArchive& archive) {
    if (!HasIntPar(archive, 1)) return;
    const int color = (*archive._intPar)[0];
    // The saved int is checked before the cast, so a number that is no colour never reaches the
    // rune; the buff then keeps the colour it was built with.
    if (!ConfigData::IsEnumMember<ConfigData::Conf_RuneColorType_Enum>(color)) {
        Logger::ErrorFormat("Buff存档颜色无效: {0}, 符文UID: {1}", color, Rune().Uid());
        return;
    }
    _color = static_cast<ConfigData::Conf_RuneColorType_Enum>(color);
}
