#include "core/archive/BuffArchive.h"

#include "core/archive/ArchiveFieldReader.h"

namespace Core::Archive {

nlohmann::ordered_json BuffArchive::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["a"] = _id;
    json["b"] = _rune;
    json["c"] = _effectSourceRune;
    json["d"] = _effectSourceProps;
    json["e"] = _effect;
    json["f"] = _intPar ? nlohmann::ordered_json(*_intPar) : nlohmann::ordered_json(nullptr);
    json["g"] = _longPar ? nlohmann::ordered_json(*_longPar) : nlohmann::ordered_json(nullptr);
    return json;
}

bool BuffArchive::ReadJson(const nlohmann::ordered_json& json, BuffArchive& out, const std::string& path, std::string& error) {
    ArchiveFieldReader reader(json, path, error);
    reader.String("a", out._id) && reader.Int("b", out._rune) && reader.Int("c", out._effectSourceRune) &&
        reader.Int("d", out._effectSourceProps) && reader.Int("e", out._effect) &&
        reader.OptionalIntList("f", out._intPar) && reader.OptionalLongList("g", out._longPar);
    return reader.Ok();
}

}  // namespace Core::Archive
