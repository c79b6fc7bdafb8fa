#pragma once
// Monster records: the sequence of monsters the role fights, ids 1…N in table order. The last
// row is the increment row: never fought itself, its hp and atk are added once per step past
// the table; the row before it is the base of that growth.
// Loaded once through TablestoreSingle<Conf_Monster> from "ConfigData/Conf_Monster";
// rows are shared and read-only.

#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "config/ConfigData/ConfSchema.h"
#include "config/ConfigData/ConfTable.h"
#include "config/ConfigData/Conf_MusicDetail.h"

namespace ConfigData {

class Conf_Monster_Struct {
public:
    Conf_Monster_Struct() = default;
    Conf_Monster_Struct(int id, int atk, int hp, bool isBoss, bool dropProps, int name,
                        std::string prefabName, Conf_MusicDetail_Enum bgm)
        : m_id(id), m_atk(atk), m_hp(hp), m_isBoss(isBoss), m_dropProps(dropProps), m_name(name),
          m_prefabName(std::move(prefabName)), m_bgm(bgm) {}

    // Position in the sequence, 1-based.
    int id() const { return m_id; }
    int atk() const { return m_atk; }
    // Hit points.
    int hp() const { return m_hp; }
    bool isBoss() const { return m_isBoss; }
    // Killing it grants an item.
    bool dropProps() const { return m_dropProps; }
    // Text id of the name.
    int name() const { return m_name; }
    // Template name under "Prefabs/Monster".
    const std::string& prefabName() const { return m_prefabName; }
    // Music played while it is fought.
    Conf_MusicDetail_Enum bgm() const { return m_bgm; }

    // The data file's field names and the members they fill, in declared order.
    static constexpr auto Schema() {
        return std::tuple{
            ConfField{"m_id", &Conf_Monster_Struct::m_id},
            ConfField{"m_atk", &Conf_Monster_Struct::m_atk},
            ConfField{"m_hp", &Conf_Monster_Struct::m_hp},
            ConfField{"m_isBoss", &Conf_Monster_Struct::m_isBoss},
            ConfField{"m_dropProps", &Conf_Monster_Struct::m_dropProps},
            ConfField{"m_name", &Conf_Monster_Struct::m_name},
            ConfField{"m_prefabName", &Conf_Monster_Struct::m_prefabName},
            ConfField{"m_bgm", &Conf_Monster_Struct::m_bgm},
        };
    }

private:
    int m_id = 0;
    int m_atk = 0;
    int m_hp = 0;
    bool m_isBoss = false;
    bool m_dropProps = false;
    int m_name = 0;
    std::string m_prefabName;
    Conf_MusicDetail_Enum m_bgm{};
};
static_assert(ConstructorFollowsSchema<Conf_Monster_Struct>);

class Conf_Monster final : public ConfTable<Conf_Monster_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_Monster";
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
