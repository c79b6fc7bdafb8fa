/*
 * Writes and reads one actor's state under the letters a to d, which must match in both methods or
 * a saved value is silently left at its default.
 */
#include "core/archive/ActorArchive.h"

#include "core/archive/ArchiveFieldReader.h"

namespace Core::Archive {

void ActorArchive::Write(ArchiveWriter& out) const {
    out.BeginObject();
    out.Field("a", _isDie);
    out.Field("b", _lv);
    out.Field("c", _hp);
    out.Field("d", _buffArchives);
    out.EndObject();
}

bool ActorArchive::ReadJson(const nlohmann::ordered_json& json, ActorArchive& out, const std::string& path, std::string& error) {
    ArchiveFieldReader reader(json, path, error);
    // The && chain stops at the first failing member.
    reader.Bool("a", out._isDie) && reader.Int("b", out._lv) && reader.Long("c", out._hp) &&
        reader.OptionalRecordList("d", out._buffArchives, &BuffArchive::ReadJson);
    return reader.Ok();
}

}  // namespace Core::Archive
