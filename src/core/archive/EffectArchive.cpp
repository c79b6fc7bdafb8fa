/*
 * Writes an effect's id and its ints as a small JSON object and reads them back in the same order.
 */
#include "core/archive/EffectArchive.h"

#include "core/archive/ArchiveFieldReader.h"

namespace Core::Archive {

void EffectArchive::Write(ArchiveWriter& out) const {
    out.BeginObject();
    out.Field("a", _id);
    out.Field("b", _intPar);
    out.EndObject();
}

bool EffectArchive::ReadJson(const nlohmann::ordered_json& json, EffectArchive& out, const std::string& path, std::string& error) {
    ArchiveFieldReader reader(json, path, error);
    // The list is read only if the id was accepted.
    reader.Int("a", out._id) && reader.IntList("b", out._intPar);
    return reader.Ok();
}

}  // namespace Core::Archive
