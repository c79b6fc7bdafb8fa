#include "core/archive/PropsArchive.h"

#include "core/archive/ArchiveFieldReader.h"

namespace Core::Archive {

nlohmann::ordered_json PropsArchive::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["a"] = _effectArchives;
    json["b"] = _uid;
    json["c"] = _cid;
    json["d"] = _count;
    return json;
}

bool PropsArchive::ReadJson(const nlohmann::ordered_json& json, PropsArchive& out, const std::string& path, std::string& error) {
    ArchiveFieldReader reader(json, path, error);
    reader.RecordList("a", out._effectArchives, &EffectArchive::ReadJson) && reader.Int("b", out._uid) &&
        reader.Int("c", out._cid) && reader.Int("d", out._count);
    return reader.Ok();
}

}  // namespace Core::Archive
