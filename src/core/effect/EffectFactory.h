#pragma once
// EffectFactory: turns a Conf_Effect row into the effect object of its type. Two explicit tables
// drive it, both listable: {effect type, create} for the plain classes (GetBaseEffect) and
// {effect type, special id, create} for the special variants (GetSpecialEffect). A type without
// a class is logged ("未实现的效果: " + type name) and yields no effect; an unknown special id is
// logged and the plain class is built. The owner (BaseRune, BaseProps) sets itself on the result.
// Stateless.

#include <memory>
#include <span>

#include "config/ConfigData/Conf_Effect.h"

class BaseEffect;

class EffectFactory {
public:
    using Create = std::shared_ptr<BaseEffect> (*)(const ConfigData::Conf_Effect_Struct& effectStruct);
    struct Entry {
        ConfigData::Conf_EffectType_Enum type;
        Create create;
    };
    struct SpecialEntry {
        ConfigData::Conf_EffectType_Enum type;
        int specialEffectsId;
        Create create;
    };

    // The effect of the Conf_Effect row `effectId`; null when the row is missing or its type has
    // no class.
    static std::shared_ptr<BaseEffect> GetEffect(int effectId);
    // A special variant when specialEffectsId ≠ 0 and it is known, else the plain class.
    static std::shared_ptr<BaseEffect> GetEffect(const ConfigData::Conf_Effect_Struct& effectStruct);
    // The variant named by specialEffectsId, or null with the matching error logged.
    static std::shared_ptr<BaseEffect> GetSpecialEffect(const ConfigData::Conf_Effect_Struct& effectStruct);
    // The plain class of the row's type, or null with "未实现的效果: " + type name logged.
    static std::shared_ptr<BaseEffect> GetBaseEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

    // The plain classes, in effect-type order.
    static std::span<const Entry> ListTypes();
    // The special variants.
    static std::span<const SpecialEntry> ListSpecialTypes();
    // Whether the type has special variants (3, 987, 996, 998).
    static bool HasSpecialVariants(ConfigData::Conf_EffectType_Enum type);
};
