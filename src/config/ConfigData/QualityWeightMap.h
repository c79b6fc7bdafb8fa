#pragma once
// Quality → weight, kept in the order in which the qualities were first set.
// The role level records build one for rune draws and one for item draws; the randomizer walks
// it in that order when it turns a random number into a quality. Setting a quality again
// replaces its weight in place (the later value wins, the position stays).

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <vector>

#include "config/ConfigData/Conf_Qualitytype.h"

namespace ConfigData {

class QualityWeightMap {
public:
    struct Entry {
        Conf_Qualitytype_Enum quality;
        int weight;
        bool operator==(const Entry&) const = default;
    };

    QualityWeightMap() = default;
    // Sets the entries one after another (a repeated quality keeps its first position, last weight).
    QualityWeightMap(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) Set(entry.quality, entry.weight);
    }

    void Set(Conf_Qualitytype_Enum quality, int weight) {
        for (Entry& entry : _entries) {
            if (entry.quality == quality) {
                entry.weight = weight;
                return;
            }
        }
        _entries.push_back({quality, weight});
    }

    std::optional<int> Find(Conf_Qualitytype_Enum quality) const {
        for (const Entry& entry : _entries) {
            if (entry.quality == quality) return entry.weight;
        }
        return std::nullopt;
    }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }

    bool operator==(const QualityWeightMap&) const = default;

private:
    std::vector<Entry> _entries;
};

}  // namespace ConfigData
