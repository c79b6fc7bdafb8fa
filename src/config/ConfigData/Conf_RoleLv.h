#pragma once
// Role level records: a role's maximum hit points per level and the quality weights that steer
// rune and item draws at that level. A role's highest level row is its increment row: its maxHp
// is added once per level from its own level on.
// Loaded once through TablestoreSingle<Conf_RoleLv> from "ConfigData/Conf_RoleLv";
// rows are shared and read-only.

#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "config/ConfigData/ConfSchema.h"
#include "config/ConfigData/ConfTable.h"
#include "config/ConfigData/Conf_Qualitytype.h"
#include "config/ConfigData/QualityWeightMap.h"

namespace ConfigData {

class Conf_RoleLv_Struct {
public:
    Conf_RoleLv_Struct() = default;
    // Takes the two weight maps themselves (for records built in code); their key and value lists
    // are kept as given and are not read again.
    Conf_RoleLv_Struct(int id, int roleId, int lv, int maxHp, std::vector<Conf_Qualitytype_Enum> runeQualityWeight_k,
                       std::vector<int> runeQualityWeight_v, QualityWeightMap runeQualityWeight,
                       std::vector<Conf_Qualitytype_Enum> itemQualityWeight_k, std::vector<int> itemQualityWeight_v,
                       QualityWeightMap itemQualityWeight)
        : m_id(id),
          m_roleId(roleId),
          m_lv(lv),
          m_maxHp(maxHp),
          m_runeQualityWeight_k(std::move(runeQualityWeight_k)),
          m_runeQualityWeight_v(std::move(runeQualityWeight_v)),
          m_runeQualityWeight(std::move(runeQualityWeight)),
          m_itemQualityWeight_k(std::move(itemQualityWeight_k)),
          m_itemQualityWeight_v(std::move(itemQualityWeight_v)),
          m_itemQualityWeight(std::move(itemQualityWeight)) {}

    int id() const { return m_id; }
    // The role this row belongs to.
    int roleId() const { return m_roleId; }
    int lv() const { return m_lv; }
    // Maximum hit points at this level (for the highest level row: the increment per level).
    int maxHp() const { return m_maxHp; }
    const std::vector<Conf_Qualitytype_Enum>& runeQualityWeight_k() const { return m_runeQualityWeight_k; }
    const std::vector<int>& runeQualityWeight_v() const { return m_runeQualityWeight_v; }
    const std::vector<Conf_Qualitytype_Enum>& itemQualityWeight_k() const { return m_itemQualityWeight_k; }
    const std::vector<int>& itemQualityWeight_v() const { return m_itemQualityWeight_v; }

    // Quality → weight for rune draws, built on the first read from the two lists: key i → value i,
    // in key order, a repeated key keeping its last value. A value list shorter than the key list
    // is a data error: the read fails, which here means an error is logged (once per record) and
    // the map reads as empty, so every draw falls back to the lowest quality. The content checker
    // rejects such rows before they ship.
    const QualityWeightMap& runeQualityWeight() const;
    // Quality → weight for item draws; built and failing like runeQualityWeight().
    const QualityWeightMap& itemQualityWeight() const;

    // The data file's field names and the members they fill, in declared order. The two maps are
    // derived from the lists and are not part of the file.
    static constexpr auto Schema() {
        return std::tuple{
            ConfField{"m_id", &Conf_RoleLv_Struct::m_id},
            ConfField{"m_roleId", &Conf_RoleLv_Struct::m_roleId},
            ConfField{"m_lv", &Conf_RoleLv_Struct::m_lv},
            ConfField{"m_maxHp", &Conf_RoleLv_Struct::m_maxHp},
            ConfField{"m_runeQualityWeight_k", &Conf_RoleLv_Struct::m_runeQualityWeight_k},
            ConfField{"m_runeQualityWeight_v", &Conf_RoleLv_Struct::m_runeQualityWeight_v},
            ConfField{"m_itemQualityWeight_k", &Conf_RoleLv_Struct::m_itemQualityWeight_k},
            ConfField{"m_itemQualityWeight_v", &Conf_RoleLv_Struct::m_itemQualityWeight_v},
        };
    }

    // Builds quality → weight from parallel lists; nullopt when the values are fewer than the keys.
    static std::optional<QualityWeightMap> BuildWeightMap(const std::vector<Conf_Qualitytype_Enum>& keys,
                                                          const std::vector<int>& values);

private:
    const QualityWeightMap& WeightMap(std::optional<QualityWeightMap>& map, std::string_view fieldName,
                                      const std::vector<Conf_Qualitytype_Enum>& keys,
                                      const std::vector<int>& values) const;

    int m_id = 0;
    int m_roleId = 0;
    int m_lv = 0;
    int m_maxHp = 0;
    std::vector<Conf_Qualitytype_Enum> m_runeQualityWeight_k;
    std::vector<int> m_runeQualityWeight_v;
    // Absent until first read (records are shared read-only; building the map changes no answer).
    mutable std::optional<QualityWeightMap> m_runeQualityWeight;
    std::vector<Conf_Qualitytype_Enum> m_itemQualityWeight_k;
    std::vector<int> m_itemQualityWeight_v;
    mutable std::optional<QualityWeightMap> m_itemQualityWeight;
};

class Conf_RoleLv final : public ConfTable<Conf_RoleLv_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_RoleLv";
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
