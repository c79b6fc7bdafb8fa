#pragma once
// Camera shake records: rows for damage dealt by the role (damageSource 1) and by the monster
// (anything else); the first row whose maxNum reaches the damage applies.
// Loaded once through TablestoreSingle<Conf_ScreenShock> from "ConfigData/Conf_ScreenShock";
// rows are shared and read-only.

#include <string_view>
#include <tuple>

#include "config/ConfigData/ConfSchema.h"
#include "config/ConfigData/ConfTable.h"

namespace ConfigData {

class Conf_ScreenShock_Struct {
public:
    Conf_ScreenShock_Struct() = default;
    Conf_ScreenShock_Struct(int id, int damageSource, int maxNum, int magnitude, int roughness,
                            float fadeInTime, float fadeOutTime)
        : m_id(id), m_damageSource(damageSource), m_maxNum(maxNum), m_magnitude(magnitude),
          m_roughness(roughness), m_fadeInTime(fadeInTime), m_fadeOutTime(fadeOutTime) {}

    int id() const { return m_id; }
    // 1 = damage dealt by the role; anything else = by the monster.
    int damageSource() const { return m_damageSource; }
    // Largest damage this step applies to.
    int maxNum() const { return m_maxNum; }
    int magnitude() const { return m_magnitude; }
    int roughness() const { return m_roughness; }
    // Seconds.
    float fadeInTime() const { return m_fadeInTime; }
    // Seconds.
    float fadeOutTime() const { return m_fadeOutTime; }

    // The data file's field names and the members they fill, in declared order.
    static constexpr auto Schema() {
        return std::tuple{
            ConfField{"m_id", &Conf_ScreenShock_Struct::m_id},
            ConfField{"m_damageSource", &Conf_ScreenShock_Struct::m_damageSource},
            ConfField{"m_maxNum", &Conf_ScreenShock_Struct::m_maxNum},
            ConfField{"m_magnitude", &Conf_ScreenShock_Struct::m_magnitude},
            ConfField{"m_roughness", &Conf_ScreenShock_Struct::m_roughness},
            ConfField{"m_fadeInTime", &Conf_ScreenShock_Struct::m_fadeInTime},
            ConfField{"m_fadeOutTime", &Conf_ScreenShock_Struct::m_fadeOutTime},
        };
    }

private:
    int m_id = 0;
    int m_damageSource = 0;
    int m_maxNum = 0;
    int m_magnitude = 0;
    int m_roughness = 0;
    float m_fadeInTime = 0;
    float m_fadeOutTime = 0;
};
static_assert(ConstructorFollowsSchema<Conf_ScreenShock_Struct>);

class Conf_ScreenShock final : public ConfTable<Conf_ScreenShock_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_ScreenShock";
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
