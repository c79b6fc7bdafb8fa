#include "core/archive/RandomizerDataArchive.h"

#include "core/archive/ArchiveFieldReader.h"

namespace Core::Archive {

nlohmann::ordered_json RandomizerDataArchive::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    nlohmann::ordered_json additions = nlohmann::ordered_json::object();
    for (const auto& [runeId, addition] : _runeWeightAdditionDic) additions[std::to_string(runeId)] = addition;
    json["a"] = std::move(additions);
    json["b"] = _openingPools;
    return json;
}

bool RandomizerDataArchive::ReadJson(const nlohmann::ordered_json& json, RandomizerDataArchive& out, const std::string& path,
                                     std::string& error) {
    ArchiveFieldReader reader(json, path, error);
    reader.IntIntMap("a", out._runeWeightAdditionDic) && reader.IntList("b", out._openingPools);
    return reader.Ok();
}

}  // namespace Core::Archive
