/*
 * Both getters share one path: WeightMap fills the record's mutable optional through
 * BuildWeightMap when it is still empty, then returns a reference into the record. Nothing here
 * locks, so a record's first read must not overlap another read of it.
 */
#include "config/ConfigData/Conf_RoleLv.h"

#include "framework/common/Logger.h"

namespace ConfigData {

std::optional<QualityWeightMap> Conf_RoleLv_Struct::BuildWeightMap(const std::vector<Conf_Qualitytype_Enum>& keys,
                                                                   const std::vector<int>& values) {
    // Guards values[i] below: 3 keys with 2 values stop here, while 2 keys with 3 values pass and
    // the third value is ignored. Two empty lists give an empty map, not nullopt.
    if (values.size() < keys.size()) return std::nullopt;
    QualityWeightMap map;
    for (std::size_t i = 0; i < keys.size(); ++i) map.Set(keys[i], values[i]);
    return map;
}

const QualityWeightMap& Conf_RoleLv_Struct::runeQualityWeight() const {
    return WeightMap(m_runeQualityWeight, "m_runeQualityWeight", m_runeQualityWeight_k, m_runeQualityWeight_v);
}

const QualityWeightMap& Conf_RoleLv_Struct::itemQualityWeight() const {
    return WeightMap(m_itemQualityWeight, "m_itemQualityWeight", m_itemQualityWeight_k, m_itemQualityWeight_v);
}

const QualityWeightMap& Conf_RoleLv_Struct::WeightMap(std::optional<QualityWeightMap>& map, std::string_view fieldName,
                                                      const std::vector<Conf_Qualitytype_Enum>& keys,
                                                      const std::vector<int>& values) const {
    if (!map) {
        map = BuildWeightMap(keys, values);
        if (!map) {
            Logger::ErrorFormat("Conf_RoleLv id {0}: {1}_v 只有 {2} 个值, 少于 {1}_k 的 {3} 个键, 权重表按空表处理",
                                m_id, fieldName, values.size(), keys.size());
            // Remember the failure as an empty map so the error is logged once, not on every draw.
            map.emplace();
        }
    }
    // Holds a map on every path, and the reference must not outlive this record.
    return *map;
}

}  // namespace ConfigData
