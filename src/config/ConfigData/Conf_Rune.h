#pragma once
// Rune records: one row per kind of rune the machine can hold: its type, colour and quality,
// damage, condition, effects, merge recipe and draw weight.
// Loaded once through TablestoreSingle<Conf_Rune> from "ConfigData/Conf_Rune";
// rows are shared and read-only.

#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "config/ConfigData/ConfSchema.h"
#include "config/ConfigData/ConfTable.h"
#include "config/ConfigData/Conf_RuneType.h"
#include "config/ConfigData/Conf_RuneColorType.h"
#include "config/ConfigData/Conf_Qualitytype.h"
#include "config/ConfigData/Conf_RuneLottoType.h"

namespace ConfigData {

class Conf_Rune_Struct {
public:
    Conf_Rune_Struct() = default;
    Conf_Rune_Struct(int id, Conf_RuneType_Enum type, Conf_RuneColorType_Enum color,
                     Conf_Qualitytype_Enum quality, int hideType, std::vector<int> precursorList,
                     int baseDamage, int conditionDamage, int condition, std::vector<int> effect, int weight,
                     std::vector<Conf_RuneLottoType_Enum> lottoType, int name, int skillDes, int composeDes,
                     std::string icon)
        : m_id(id), m_type(type), m_color(color), m_quality(quality), m_hideType(hideType),
          m_precursorList(std::move(precursorList)), m_baseDamage(baseDamage),
          m_conditionDamage(conditionDamage), m_condition(condition), m_effect(std::move(effect)),
          m_weight(weight), m_lottoType(std::move(lottoType)), m_name(name), m_skillDes(skillDes),
          m_composeDes(composeDes), m_icon(std::move(icon)) {}

    // The rune's configuration id (a rune instance's ConfId).
    int id() const { return m_id; }
    // Matched by ATTRIBUTE target filters and by combination skills.
    Conf_RuneType_Enum type() const { return m_type; }
    // Colour the rune has when created; buffs may change the current colour.
    Conf_RuneColorType_Enum color() const { return m_color; }
    // Selects draw pools and quality backgrounds.
    Conf_Qualitytype_Enum quality() const { return m_quality; }
    // Hidden grouping code, matched by HIDE_TYPE filters and generation filters.
    int hideType() const { return m_hideType; }
    // Exactly two rune ids: this rune is what merging those two gives. Any other length: no merge result.
    const std::vector<int>& precursorList() const { return m_precursorList; }
    // Damage before buffs.
    int baseDamage() const { return m_baseDamage; }
    // Extra damage in a spin in which the rune's condition holds.
    int conditionDamage() const { return m_conditionDamage; }
    // Conf_Condition id; 0 or less = none.
    int condition() const { return m_condition; }
    // Conf_Effect ids: the rune's effects, in this order.
    const std::vector<int>& effect() const { return m_effect; }
    // Weight in weighted random generation.
    int weight() const { return m_weight; }
    // Generation contexts in which this rune is never generated.
    const std::vector<Conf_RuneLottoType_Enum>& lottoType() const { return m_lottoType; }
    // Text id of the name.
    int name() const { return m_name; }
    // Text id of the skill description; 0 = none.
    int skillDes() const { return m_skillDes; }
    // Text id of the merge description; 0 = none.
    int composeDes() const { return m_composeDes; }
    // Sprite name in the rune icon atlas.
    const std::string& icon() const { return m_icon; }

    // The data file's field names and the members they fill, in declared order.
    static constexpr auto Schema() {
        return std::tuple{
            ConfField{"m_id", &Conf_Rune_Struct::m_id},
            ConfField{"m_type", &Conf_Rune_Struct::m_type},
            ConfField{"m_color", &Conf_Rune_Struct::m_color},
            ConfField{"m_quality", &Conf_Rune_Struct::m_quality},
            ConfField{"m_hideType", &Conf_Rune_Struct::m_hideType},
            ConfField{"m_precursorList", &Conf_Rune_Struct::m_precursorList},
            ConfField{"m_baseDamage", &Conf_Rune_Struct::m_baseDamage},
            ConfField{"m_conditionDamage", &Conf_Rune_Struct::m_conditionDamage},
            ConfField{"m_condition", &Conf_Rune_Struct::m_condition},
            ConfField{"m_effect", &Conf_Rune_Struct::m_effect},
            ConfField{"m_weight", &Conf_Rune_Struct::m_weight},
            ConfField{"m_lottoType", &Conf_Rune_Struct::m_lottoType},
            ConfField{"m_name", &Conf_Rune_Struct::m_name},
            ConfField{"m_skillDes", &Conf_Rune_Struct::m_skillDes},
            ConfField{"m_composeDes", &Conf_Rune_Struct::m_composeDes},
            ConfField{"m_icon", &Conf_Rune_Struct::m_icon},
        };
    }

private:
    int m_id = 0;
    Conf_RuneType_Enum m_type{};
    Conf_RuneColorType_Enum m_color{};
    Conf_Qualitytype_Enum m_quality{};
    int m_hideType = 0;
    std::vector<int> m_precursorList;
    int m_baseDamage = 0;
    int m_conditionDamage = 0;
    int m_condition = 0;
    std::vector<int> m_effect;
    int m_weight = 0;
    std::vector<Conf_RuneLottoType_Enum> m_lottoType;
    int m_name = 0;
    int m_skillDes = 0;
    int m_composeDes = 0;
    std::string m_icon;
};
static_assert(ConstructorFollowsSchema<Conf_Rune_Struct>);

class Conf_Rune final : public ConfTable<Conf_Rune_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_Rune";
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
