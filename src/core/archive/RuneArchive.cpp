/*
 * Turns one rune record into a JSON object with one-letter member names and back. Write and
 * ReadJson must use the same letter for the same field, and the nested effects and buffs are read
 * by their own record types.
 */
#include "core/archive/RuneArchive.h"

#include "core/archive/ArchiveFieldReader.h"

namespace Core::Archive {

void RuneArchive::Write(ArchiveWriter& out) const {
    out.BeginObject();
    out.Field("a", _uid);
    out.Field("b", _cid);
    out.Field("c", _colorType);
    out.Field("d", _posX);
    out.Field("e", _posY);
    out.Field("f", _effectNeedBulletNum);
    out.Field("g", _effectNeedRoundNum);
    out.Field("h", _effectArchives);
    out.Field("i", _buffArchives);
    out.EndObject();
}

bool RuneArchive::ReadJson(const nlohmann::ordered_json& json, RuneArchive& out, const std::string& path, std::string& error) {
    ArchiveFieldReader reader(json, path, error);
    // The chain stops at the first call that answers false, so later fields keep what they held
    // and out may be only partly filled.
    reader.Int("a", out._uid) && reader.Int("b", out._cid) && reader.Int("c", out._colorType) &&
        reader.Int("d", out._posX) && reader.Int("e", out._posY) && reader.Int("f", out._effectNeedBulletNum) &&
        reader.Int("g", out._effectNeedRoundNum) &&
        reader.RecordList("h", out._effectArchives, &EffectArchive::ReadJson) &&
        reader.RecordList("i", out._buffArchives, &BuffArchive::ReadJson);
    return reader.Ok();
}

}  // namespace Core::Archive
