#pragma once
// What the configuration lookups read from a rune instance: its configuration id, its current
// attributes, its cell and the configuration ids of its effects. The battle's rune (BaseRune)
// implements it; the lookups take `const IRuneInfo&` so the config layer needs nothing of the
// battle. Every answer is the rune's present state (colour after buffs, effects it holds now).

#include "config/ConfigData/Conf_Qualitytype.h"
#include "config/ConfigData/Conf_RuneColorType.h"
#include "config/ConfigData/Conf_RuneType.h"

class IRuneInfo {
public:
    virtual ~IRuneInfo() = default;

    // The Conf_Rune id.
    virtual int ConfId() const = 0;
    virtual ConfigData::Conf_RuneType_Enum RuneType() const = 0;
    // The current colour, which buffs may have changed from the record's.
    virtual ConfigData::Conf_RuneColorType_Enum RuneColorType() const = 0;
    virtual int HideType() const = 0;
    virtual ConfigData::Conf_Qualitytype_Enum RuneQuality() const = 0;

    // The rune's cell (0…3 each).
    virtual int PosX() const = 0;
    virtual int PosY() const = 0;

    // The Conf_Effect ids of the rune's effects, in the rune's effect order.
    virtual int EffectCount() const = 0;
    virtual int EffectConfIdAt(int index) const = 0;

protected:
    IRuneInfo() = default;
    IRuneInfo(const IRuneInfo&) = default;
    IRuneInfo& operator=(const IRuneInfo&) = default;
};
