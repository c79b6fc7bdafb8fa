/*
 * Saves the rune weight additions and the opening pools as one JSON object and reads them back.
 * The additions are held as a list of pairs but written as an object keyed by rune id, so repeated
 * ids are merged while writing.
 */
#include "core/archive/RandomizerDataArchive.h"

#include "core/archive/ArchiveFieldReader.h"

namespace Core::Archive {

void RandomizerDataArchive::Write(ArchiveWriter& out) const {
    out.BeginObject();
    out.Key("a");
    out.BeginObject();
    // A rune named twice keeps its first place with its last addition, as a JSON object would.
    for (std::size_t i = 0; i < _runeWeightAdditionDic.size(); ++i) {
        const int runeId = _runeWeightAdditionDic[i].first;
        bool earlier = false;
        for (std::size_t j = 0; j < i && !earlier; ++j) earlier = _runeWeightAdditionDic[j].first == runeId;
        // The id was already written at its first place, with its final addition.
        if (earlier) continue;
        int addition = _runeWeightAdditionDic[i].second;
        // Runs to the end without stopping, so the last match wins: the pairs (5,1), (7,2), (5,3)
        // are written as {"5":3,"7":2}.
        for (std::size_t j = i + 1; j < _runeWeightAdditionDic.size(); ++j) {
            if (_runeWeightAdditionDic[j].first == runeId) addition = _runeWeightAdditionDic[j].second;
        }
        out.NumberKey(runeId);
        out.Value(addition);
    }
    out.EndObject();
    out.Field("b", _openingPools);
    out.EndObject();
}

bool RandomizerDataArchive::ReadJson(const nlohmann::ordered_json& json, RandomizerDataArchive& out, const std::string& path,
                                     std::string& error) {
    ArchiveFieldReader reader(json, path, error);
    reader.IntIntMap("a", out._runeWeightAdditionDic) && reader.IntList("b", out._openingPools);
    return reader.Ok();
}

}  // namespace Core::Archive
