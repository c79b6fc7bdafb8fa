#pragma once
// VRGlassesSpecialEffect: the VR glasses, a look of AllRuneColorToReplaceRuneColorEffect (type
// 998): particles burst on the cell the tool is used on before the colours change (nothing waits
// for them). The rules are the base class's.

#include "core/effect/aura/AllRuneColorToReplaceRuneColorEffect.h"

class VRGlassesSpecialEffect final : public AllRuneColorToReplaceRuneColorEffect {
public:
    explicit VRGlassesSpecialEffect(const ConfigData::Conf_Effect_Struct& effectStruct) : AllRuneColorToReplaceRuneColorEffect(effectStruct) {}

    engine::Routine EffectAnim() override;
};
