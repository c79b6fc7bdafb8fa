/*
 * Stores one buff as a flat JSON object and restores it member by member. The two parameter lists
 * are optionals, so a list without a value is written as null, which differs from an empty list.
 */
#include "core/archive/BuffArchive.h"

#include "core/archive/ArchiveFieldReader.h"

namespace Core::Archive {

void BuffArchive::Write(ArchiveWriter& out) const {
    out.BeginObject();
    out.Field("a", _id);
    out.Field("b", _rune);
    out.Field("c", _effectSourceRune);
    out.Field("d", _effectSourceProps);
    out.Field("e", _effect);
    out.Field("f", _intPar);
    out.Field("g", _longPar);
    out.EndObject();
}

bool BuffArchive::ReadJson(const nlohmann::ordered_json& json, BuffArchive& out, const std::string& path, std::string& error) {
    ArchiveFieldReader reader(json, path, error);
    // A read that returns false skips those after it, so out may be partly filled when the result
    // is false.
    reader.String("a", out._id) && reader.Int("b", out._rune) && reader.Int("c", out._effectSourceRune) &&
        reader.Int("d", out._effectSourceProps) && reader.Int("e", out._effect) &&
        reader.OptionalIntList("f", out._intPar) && reader.OptionalLongList("g", out._longPar);
    return reader.Ok();
}

}  // namespace Core::Archive
