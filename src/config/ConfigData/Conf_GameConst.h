#pragma once
// Game constant records: one row per Conf_GameConst_Enum member, the value kept as text and
// read as an integer, a number, a text or a "|"-separated integer list by its reader.
// Loaded once through TablestoreSingle<Conf_GameConst> from "ConfigData/Conf_GameConst";
// rows are shared and read-only.

#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "config/ConfigData/ConfEnum.h"
#include "config/ConfigData/ConfSchema.h"
#include "config/ConfigData/ConfTable.h"

namespace ConfigData {

// The game constants; each is the id of a Conf_GameConst row.
enum class Conf_GameConst_Enum : int {
    IntervalTime = 1,
    RuneSelectRate = 2,
    PropsSelectRate = 3,
    VibrateMilliseconds = 4,
    VibrateAmplitudeRate = 5,
    VideoRewardRefreshCount = 6,
    GuideMinIdleTime = 7,
};

template <>
struct ConfEnumInfo<Conf_GameConst_Enum> {
    static constexpr std::string_view TypeName = "Conf_GameConst_Enum";
    static constexpr std::array<ConfEnumMember<Conf_GameConst_Enum>, 7> Members{{
        {Conf_GameConst_Enum::IntervalTime, "IntervalTime"},
        {Conf_GameConst_Enum::RuneSelectRate, "RuneSelectRate"},
        {Conf_GameConst_Enum::PropsSelectRate, "PropsSelectRate"},
        {Conf_GameConst_Enum::VibrateMilliseconds, "VibrateMilliseconds"},
        {Conf_GameConst_Enum::VibrateAmplitudeRate, "VibrateAmplitudeRate"},
        {Conf_GameConst_Enum::VideoRewardRefreshCount, "VideoRewardRefreshCount"},
        {Conf_GameConst_Enum::GuideMinIdleTime, "GuideMinIdleTime"},
    }};
};

class Conf_GameConst_Struct {
public:
    Conf_GameConst_Struct() = default;
    Conf_GameConst_Struct(int id, std::string enumName, std::string val)
        : m_id(id), m_enumName(std::move(enumName)), m_val(std::move(val)) {}

    // A Conf_GameConst_Enum value.
    int id() const { return m_id; }
    const std::string& enumName() const { return m_enumName; }
    // The value as text.
    const std::string& val() const { return m_val; }

    // The data file's field names and the members they fill, in declared order.
    static constexpr auto Schema() {
        return std::tuple{
            ConfField{"m_id", &Conf_GameConst_Struct::m_id},
            ConfField{"m_enumName", &Conf_GameConst_Struct::m_enumName},
            ConfField{"m_val", &Conf_GameConst_Struct::m_val},
        };
    }

private:
    int m_id = 0;
    std::string m_enumName;
    std::string m_val;
};
static_assert(ConstructorFollowsSchema<Conf_GameConst_Struct>);

class Conf_GameConst final : public ConfTable<Conf_GameConst_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_GameConst";
    // The data holds one row per member of this enumeration.
    using Enum = Conf_GameConst_Enum;
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
