/*
 * A rune whose answers a test sets directly: each getter returns the public field behind it, so
 * assigning a field changes what code holding the IRuneInfo sees. A default-constructed one has
 * zero ids and positions, type OTHER, white colour and quality, and no effects.
 */
#pragma once
// A rune for the lookup tests: plain values behind the IRuneInfo interface.

#include <vector>

#include "config/IRuneInfo.h"

class FakeRune final : public IRuneInfo {
public:
    int confId = 0;
    ConfigData::Conf_RuneType_Enum type = ConfigData::Conf_RuneType_Enum::OTHER;
    ConfigData::Conf_RuneColorType_Enum color = ConfigData::Conf_RuneColorType_Enum::WHITE;
    int hideType = 0;
    ConfigData::Conf_Qualitytype_Enum quality = ConfigData::Conf_Qualitytype_Enum::QUALITY_WHITE;
    int x = 0;
    int y = 0;
    std::vector<int> effects;

    int ConfId() const override { return confId; }
    ConfigData::Conf_RuneType_Enum RuneType() const override { return type; }
    ConfigData::Conf_RuneColorType_Enum RuneColorType() const override { return color; }
    int HideType() const override { return hideType; }
    ConfigData::Conf_Qualitytype_Enum RuneQuality() const override { return quality; }
    int PosX() const override { return x; }
    int PosY() const override { return y; }
    int EffectCount() const override { return static_cast<int>(effects.size()); }
    // Bounds-checked: an index outside 0 to EffectCount() - 1 throws std::out_of_range; a negative
    // one becomes a huge size_t and throws too.
    int EffectConfIdAt(int index) const override { return effects.at(static_cast<size_t>(index)); }
};
