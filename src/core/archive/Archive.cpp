/*
 * Converts a whole save to text and back. Write and ReadJson must agree on the letters a to f and
 * on each member's type. FromText parses the text first, then ReadJson lets each nested record
 * read its own object, with all of them reporting through the same error string.
 */
#include "core/archive/Archive.h"

#include "core/archive/ArchiveFieldReader.h"
#include "core/archive/ArchiveJson.h"

namespace Core::Archive {

void Archive::Write(ArchiveWriter& out) const {
    out.BeginObject();
    out.Field("a", _battleArchive);
    out.Field("b", _roleArchive);
    out.Field("c", _monsterArchive);
    out.Field("d", _propsArchives);
    out.Field("e", _runePlatformArchive);
    out.Field("f", _randomizerDataArchive);
    out.EndObject();
}

bool Archive::ReadJson(const nlohmann::ordered_json& json, Archive& out, const std::string& path, std::string& error) {
    ArchiveFieldReader reader(json, path, error);
    // Each nested reader extends the path, so a fault in the second buff of the role is located
    // under "b.d[1]".
    reader.Record("a", out._battleArchive, &BattleArchive::ReadJson) &&
        reader.Record("b", out._roleArchive, &ActorArchive::ReadJson) &&
        reader.Record("c", out._monsterArchive, &ActorArchive::ReadJson) &&
        reader.RecordList("d", out._propsArchives, &PropsArchive::ReadJson) &&
        reader.Record("e", out._runePlatformArchive, &RunePlatformArchive::ReadJson) &&
        reader.Record("f", out._randomizerDataArchive, &RandomizerDataArchive::ReadJson);
    return reader.Ok();
}

std::string Archive::ToText() const { return ArchiveWriter::TextOf(*this); }

std::optional<Archive> Archive::FromText(std::string_view text, std::string& error) {
    std::optional<nlohmann::ordered_json> json = ArchiveJson::ParseObject(text, error);
    if (!json) return std::nullopt;
    Archive archive;
    // A failure drops the partly filled archive, so callers get a complete read or nothing.
    if (!ReadJson(*json, archive, "", error)) return std::nullopt;
    return archive;
}

}  // namespace Core::Archive
