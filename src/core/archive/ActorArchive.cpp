#include "core/archive/ActorArchive.h"

#include "core/archive/ArchiveFieldReader.h"

namespace Core::Archive {

nlohmann::ordered_json ActorArchive::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["a"] = _isDie;
    json["b"] = _lv;
    json["c"] = _hp;
    json["d"] = _buffArchives ? nlohmann::ordered_json(*_buffArchives) : nlohmann::ordered_json(nullptr);
    return json;
}

bool ActorArchive::ReadJson(const nlohmann::ordered_json& json, ActorArchive& out, const std::string& path, std::string& error) {
    ArchiveFieldReader reader(json, path, error);
    reader.Bool("a", out._isDie) && reader.Int("b", out._lv) && reader.Long("c", out._hp) &&
        reader.OptionalRecordList("d", out._buffArchives, &BuffArchive::ReadJson);
    return reader.Ok();
}

}  // namespace Core::Archive
