#pragma once
// Effect records: what an effect of a rune or an item does (its type and parameters), when
// it fires and which runes it reaches. The effect factory builds one effect object per row.
// Loaded once through TablestoreSingle<Conf_Effect> from "ConfigData/Conf_Effect";
// rows are shared and read-only.

#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "config/ConfigData/ConfSchema.h"
#include "config/ConfigData/ConfTable.h"
#include "config/ConfigData/Conf_EffectType.h"
#include "config/ConfigData/Conf_TriggerType.h"
#include "config/ConfigData/Conf_EffectRangeType.h"
#include "config/ConfigData/Conf_TargetGroupType.h"

namespace ConfigData {

class Conf_Effect_Struct {
public:
    Conf_Effect_Struct() = default;
    Conf_Effect_Struct(int id, Conf_EffectType_Enum effectType, Conf_TriggerType_Enum triggerType,
                       std::vector<int> paramDataList, Conf_EffectRangeType_Enum effectRangeType,
                       Conf_TargetGroupType_Enum targetGroupType, int specialEffectsId)
        : m_id(id), m_effectType(effectType), m_triggerType(triggerType),
          m_paramDataList(std::move(paramDataList)), m_effectRangeType(effectRangeType),
          m_targetGroupType(targetGroupType), m_specialEffectsId(specialEffectsId) {}

    // Effect id; the id that invalidation lists, saves and log messages carry.
    int id() const { return m_id; }
    // Selects the effect class.
    Conf_EffectType_Enum effectType() const { return m_effectType; }
    // Battle moment at which it fires.
    Conf_TriggerType_Enum triggerType() const { return m_triggerType; }
    // Parameters whose meaning depends on the effect type.
    const std::vector<int>& paramDataList() const { return m_paramDataList; }
    // Area of the grid the effect reaches.
    Conf_EffectRangeType_Enum effectRangeType() const { return m_effectRangeType; }
    // Whether the owning rune itself may be a target.
    Conf_TargetGroupType_Enum targetGroupType() const { return m_targetGroupType; }
    // 0 = the plain effect of its type; otherwise the number of a special variant.
    int specialEffectsId() const { return m_specialEffectsId; }

    // The data file's field names and the members they fill, in declared order.
    static constexpr auto Schema() {
        return std::tuple{
            ConfField{"m_id", &Conf_Effect_Struct::m_id},
            ConfField{"m_effectType", &Conf_Effect_Struct::m_effectType},
            ConfField{"m_triggerType", &Conf_Effect_Struct::m_triggerType},
            ConfField{"m_paramDataList", &Conf_Effect_Struct::m_paramDataList},
            ConfField{"m_effectRangeType", &Conf_Effect_Struct::m_effectRangeType},
            ConfField{"m_targetGroupType", &Conf_Effect_Struct::m_targetGroupType},
            ConfField{"m_specialEffectsId", &Conf_Effect_Struct::m_specialEffectsId},
        };
    }

private:
    int m_id = 0;
    Conf_EffectType_Enum m_effectType{};
    Conf_TriggerType_Enum m_triggerType{};
    std::vector<int> m_paramDataList;
    Conf_EffectRangeType_Enum m_effectRangeType{};
    Conf_TargetGroupType_Enum m_targetGroupType{};
    int m_specialEffectsId = 0;
};
static_assert(ConstructorFollowsSchema<Conf_Effect_Struct>);

class Conf_Effect final : public ConfTable<Conf_Effect_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_Effect";
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
