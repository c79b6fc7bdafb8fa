#include "core/archive/EffectArchive.h"

#include "core/archive/ArchiveFieldReader.h"

namespace Core::Archive {

nlohmann::ordered_json EffectArchive::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["a"] = _id;
    json["b"] = _intPar;
    return json;
}

bool EffectArchive::ReadJson(const nlohmann::ordered_json& json, EffectArchive& out, const std::string& path, std::string& error) {
    ArchiveFieldReader reader(json, path, error);
    reader.Int("a", out._id) && reader.IntList("b", out._intPar);
    return reader.Ok();
}

}  // namespace Core::Archive
