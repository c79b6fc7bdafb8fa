#pragma once
// Tool-rune records: a rune carrying the effect with this row's id can be used on another rune
// that matches the row's target (attribute kind, value and grid area).
// Loaded once through TablestoreSingle<Conf_CanUsedEffect> from "ConfigData/Conf_CanUsedEffect";
// rows are shared and read-only.

#include <string_view>
#include <tuple>

#include "config/ConfigData/ConfSchema.h"
#include "config/ConfigData/ConfTable.h"
#include "config/ConfigData/Conf_TargetIDType.h"
#include "config/ConfigData/Conf_EffectRangeType.h"

namespace ConfigData {

class Conf_CanUsedEffect_Struct {
public:
    Conf_CanUsedEffect_Struct() = default;
    Conf_CanUsedEffect_Struct(int id, Conf_TargetIDType_Enum usedToIdType, int usedToID,
                              Conf_EffectRangeType_Enum effectRangeType)
        : m_id(id), m_usedToIdType(usedToIdType), m_usedToID(usedToID), m_effectRangeType(effectRangeType) {}

    // A Conf_Effect id.
    int id() const { return m_id; }
    // Which attribute of the target rune is compared.
    Conf_TargetIDType_Enum usedToIdType() const { return m_usedToIdType; }
    // The value it must equal; 0 = any rune.
    int usedToID() const { return m_usedToID; }
    // Where the target must lie.
    Conf_EffectRangeType_Enum effectRangeType() const { return m_effectRangeType; }

    // The data file's field names and the members they fill, in declared order.
    static constexpr auto Schema() {
        return std::tuple{
            ConfField{"m_id", &Conf_CanUsedEffect_Struct::m_id},
            ConfField{"m_usedToIdType", &Conf_CanUsedEffect_Struct::m_usedToIdType},
            ConfField{"m_usedToID", &Conf_CanUsedEffect_Struct::m_usedToID},
            ConfField{"m_effectRangeType", &Conf_CanUsedEffect_Struct::m_effectRangeType},
        };
    }

private:
    int m_id = 0;
    Conf_TargetIDType_Enum m_usedToIdType{};
    int m_usedToID = 0;
    Conf_EffectRangeType_Enum m_effectRangeType{};
};
static_assert(ConstructorFollowsSchema<Conf_CanUsedEffect_Struct>);

class Conf_CanUsedEffect final : public ConfTable<Conf_CanUsedEffect_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_CanUsedEffect";
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
