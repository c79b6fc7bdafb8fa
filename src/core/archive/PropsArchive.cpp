/*
 * Saves one held item as a JSON object with its effects nested as a list, and reads it back. Each
 * effect is handled by EffectArchive, whose order in the list is kept.
 */
#include "core/archive/PropsArchive.h"

#include "core/archive/ArchiveFieldReader.h"

namespace Core::Archive {

void PropsArchive::Write(ArchiveWriter& out) const {
    out.BeginObject();
    out.Field("a", _effectArchives);
    out.Field("b", _uid);
    out.Field("c", _cid);
    out.Field("d", _count);
    out.EndObject();
}

bool PropsArchive::ReadJson(const nlohmann::ordered_json& json, PropsArchive& out, const std::string& path, std::string& error) {
    ArchiveFieldReader reader(json, path, error);
    // EffectArchive::ReadJson is passed in to read the single elements of the list.
    reader.RecordList("a", out._effectArchives, &EffectArchive::ReadJson) && reader.Int("b", out._uid) &&
        reader.Int("c", out._cid) && reader.Int("d", out._count);
    return reader.Ok();
}

}  // namespace Core::Archive
