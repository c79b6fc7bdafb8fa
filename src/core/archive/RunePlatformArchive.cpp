#include "core/archive/RunePlatformArchive.h"

#include "core/archive/ArchiveFieldReader.h"

namespace Core::Archive {

nlohmann::ordered_json RunePlatformArchive::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["a"] = _runeArchives;
    json["b"] = _lottoIgnoreRuneArchives;
    json["c"] = _lottoRange;
    return json;
}

bool RunePlatformArchive::ReadJson(const nlohmann::ordered_json& json, RunePlatformArchive& out, const std::string& path,
                                   std::string& error) {
    ArchiveFieldReader reader(json, path, error);
    reader.RecordList("a", out._runeArchives, &RuneArchive::ReadJson) && reader.IntList("b", out._lottoIgnoreRuneArchives) &&
        reader.Int("c", out._lottoRange);
    return reader.Ok();
}

}  // namespace Core::Archive
