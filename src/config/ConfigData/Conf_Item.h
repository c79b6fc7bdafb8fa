#pragma once
// Item (prop) records: a bundle of effects the role can hold, its quality, and the item pools
// it belongs to or opens.
// Loaded once through TablestoreSingle<Conf_Item> from "ConfigData/Conf_Item";
// rows are shared and read-only.

#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "config/ConfigData/ConfSchema.h"
#include "config/ConfigData/ConfTable.h"
#include "config/ConfigData/Conf_Qualitytype.h"

namespace ConfigData {

class Conf_Item_Struct {
public:
    Conf_Item_Struct() = default;
    Conf_Item_Struct(int id, Conf_Qualitytype_Enum quality, int poolID, int openPoolID, bool repeatDrop,
                     std::vector<int> effectList, int name, int effectDes, std::string icon)
        : m_id(id), m_quality(quality), m_poolID(poolID), m_openPoolID(openPoolID), m_repeatDrop(repeatDrop),
          m_effectList(std::move(effectList)), m_name(name), m_effectDes(effectDes),
          m_icon(std::move(icon)) {}

    int id() const { return m_id; }
    Conf_Qualitytype_Enum quality() const { return m_quality; }
    // 0 = always in the draw pool; otherwise drawn only while pool poolID is open.
    int poolID() const { return m_poolID; }
    // Pool that owning this item opens; 0 = none.
    int openPoolID() const { return m_openPoolID; }
    // false = not offered again while the player already owns it.
    bool repeatDrop() const { return m_repeatDrop; }
    // Conf_Effect ids.
    const std::vector<int>& effectList() const { return m_effectList; }
    // Text id of the name.
    int name() const { return m_name; }
    // Text id of the effect description.
    int effectDes() const { return m_effectDes; }
    // Sprite name in the item icon atlas.
    const std::string& icon() const { return m_icon; }

    // The data file's field names and the members they fill, in declared order.
    static constexpr auto Schema() {
        return std::tuple{
            ConfField{"m_id", &Conf_Item_Struct::m_id},
            ConfField{"m_quality", &Conf_Item_Struct::m_quality},
            ConfField{"m_poolID", &Conf_Item_Struct::m_poolID},
            ConfField{"m_openPoolID", &Conf_Item_Struct::m_openPoolID},
            ConfField{"m_repeatDrop", &Conf_Item_Struct::m_repeatDrop},
            ConfField{"m_effectList", &Conf_Item_Struct::m_effectList},
            ConfField{"m_name", &Conf_Item_Struct::m_name},
            ConfField{"m_effectDes", &Conf_Item_Struct::m_effectDes},
            ConfField{"m_icon", &Conf_Item_Struct::m_icon},
        };
    }

private:
    int m_id = 0;
    Conf_Qualitytype_Enum m_quality{};
    int m_poolID = 0;
    int m_openPoolID = 0;
    bool m_repeatDrop = false;
    std::vector<int> m_effectList;
    int m_name = 0;
    int m_effectDes = 0;
    std::string m_icon;
};
static_assert(ConstructorFollowsSchema<Conf_Item_Struct>);

class Conf_Item final : public ConfTable<Conf_Item_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_Item";
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
