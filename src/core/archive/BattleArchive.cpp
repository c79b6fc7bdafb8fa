#include "core/archive/BattleArchive.h"

#include "core/archive/ArchiveFieldReader.h"

namespace Core::Archive {

nlohmann::ordered_json BattleArchive::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["a"] = _roleId;
    json["b"] = _monsterIdIndex;
    json["c"] = _monsterConfId;
    json["d"] = _roundNumber;
    json["e"] = _killMonsterUsedRoundNumber;
    json["f"] = _killMonsterCount;
    json["g"] = _lastObtainRuneRound;
    json["h"] = _lastObtainPropsRound;
    json["i"] = _isLastHit;
    return json;
}

bool BattleArchive::ReadJson(const nlohmann::ordered_json& json, BattleArchive& out, const std::string& path, std::string& error) {
    ArchiveFieldReader reader(json, path, error);
    reader.Int("a", out._roleId) && reader.Int("b", out._monsterIdIndex) && reader.Int("c", out._monsterConfId) &&
        reader.Int("d", out._roundNumber) && reader.Int("e", out._killMonsterUsedRoundNumber) &&
        reader.Int("f", out._killMonsterCount) && reader.Int("g", out._lastObtainRuneRound) &&
        reader.Int("h", out._lastObtainPropsRound) && reader.Bool("i", out._isLastHit);
    return reader.Ok();
}

}  // namespace Core::Archive
