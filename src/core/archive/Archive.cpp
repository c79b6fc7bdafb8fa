#include "core/archive/Archive.h"

#include "core/archive/ArchiveFieldReader.h"
#include "core/archive/ArchiveJson.h"

namespace Core::Archive {

nlohmann::ordered_json Archive::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["a"] = _battleArchive;
    json["b"] = _roleArchive;
    json["c"] = _monsterArchive;
    json["d"] = _propsArchives;
    json["e"] = _runePlatformArchive;
    json["f"] = _randomizerDataArchive;
    return json;
}

bool Archive::ReadJson(const nlohmann::ordered_json& json, Archive& out, const std::string& path, std::string& error) {
    ArchiveFieldReader reader(json, path, error);
    reader.Record("a", out._battleArchive, &BattleArchive::ReadJson) &&
        reader.Record("b", out._roleArchive, &ActorArchive::ReadJson) &&
        reader.Record("c", out._monsterArchive, &ActorArchive::ReadJson) &&
        reader.RecordList("d", out._propsArchives, &PropsArchive::ReadJson) &&
        reader.Record("e", out._runePlatformArchive, &RunePlatformArchive::ReadJson) &&
        reader.Record("f", out._randomizerDataArchive, &RandomizerDataArchive::ReadJson);
    return reader.Ok();
}

std::string Archive::ToText() const { return ArchiveJson::Dump(ToJson()); }

std::optional<Archive> Archive::FromText(std::string_view text, std::string& error) {
    std::optional<nlohmann::ordered_json> json = ArchiveJson::ParseObject(text, error);
    if (!json) return std::nullopt;
    Archive archive;
    if (!ReadJson(*json, archive, "", error)) return std::nullopt;
    return archive;
}

}  // namespace Core::Archive
