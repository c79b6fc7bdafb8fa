/*
 * Writes the battle counters as one JSON object with single-letter members and fills them again
 * from a parsed tree. The letters are the only link between a stored save and the fields, so both
 * directions have to agree on them.
 */
#include "core/archive/BattleArchive.h"

#include "core/archive/ArchiveFieldReader.h"

namespace Core::Archive {

void BattleArchive::Write(ArchiveWriter& out) const {
    out.BeginObject();
    out.Field("a", _roleId);
    out.Field("b", _monsterIdIndex);
    out.Field("c", _monsterConfId);
    out.Field("d", _roundNumber);
    out.Field("e", _killMonsterUsedRoundNumber);
    out.Field("f", _killMonsterCount);
    out.Field("g", _lastObtainRuneRound);
    out.Field("h", _lastObtainPropsRound);
    out.Field("i", _isLastHit);
    out.EndObject();
}

bool BattleArchive::ReadJson(const nlohmann::ordered_json& json, BattleArchive& out, const std::string& path, std::string& error) {
    ArchiveFieldReader reader(json, path, error);
    // The chain stops at the first read that returns false, leaving the later fields of out as
    // they were. Its own value is dropped; Ok() gives the outcome.
    reader.Int("a", out._roleId) && reader.Int("b", out._monsterIdIndex) && reader.Int("c", out._monsterConfId) &&
        reader.Int("d", out._roundNumber) && reader.Int("e", out._killMonsterUsedRoundNumber) &&
        reader.Int("f", out._killMonsterCount) && reader.Int("g", out._lastObtainRuneRound) &&
        reader.Int("h", out._lastObtainPropsRound) && reader.Bool("i", out._isLastHit);
    return reader.Ok();
}

}  // namespace Core::Archive
