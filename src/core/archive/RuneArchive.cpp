#include "core/archive/RuneArchive.h"

#include "core/archive/ArchiveFieldReader.h"

namespace Core::Archive {

nlohmann::ordered_json RuneArchive::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["a"] = _uid;
    json["b"] = _cid;
    json["c"] = _colorType;
    json["d"] = _posX;
    json["e"] = _posY;
    json["f"] = _effectNeedBulletNum;
    json["g"] = _effectNeedRoundNum;
    json["h"] = _effectArchives;
    json["i"] = _buffArchives;
    return json;
}

bool RuneArchive::ReadJson(const nlohmann::ordered_json& json, RuneArchive& out, const std::string& path, std::string& error) {
    ArchiveFieldReader reader(json, path, error);
    reader.Int("a", out._uid) && reader.Int("b", out._cid) && reader.Int("c", out._colorType) &&
        reader.Int("d", out._posX) && reader.Int("e", out._posY) && reader.Int("f", out._effectNeedBulletNum) &&
        reader.Int("g", out._effectNeedRoundNum) &&
        reader.RecordList("h", out._effectArchives, &EffectArchive::ReadJson) &&
        reader.RecordList("i", out._buffArchives, &BuffArchive::ReadJson);
    return reader.Ok();
}

}  // namespace Core::Archive
