/*
 * Writes and reads the machine as one JSON object, handing each rune to RuneArchive::ReadJson on
 * the way in.
 */
#include "core/archive/RunePlatformArchive.h"

#include "core/archive/ArchiveFieldReader.h"

namespace Core::Archive {

void RunePlatformArchive::Write(ArchiveWriter& out) const {
    out.BeginObject();
    out.Field("a", _runeArchives);
    out.Field("b", _lottoIgnoreRuneArchives);
    out.Field("c", _lottoRange);
    out.EndObject();
}

bool RunePlatformArchive::ReadJson(const nlohmann::ordered_json& json, RunePlatformArchive& out, const std::string& path,
                                   std::string& error) {
    ArchiveFieldReader reader(json, path, error);
    // A bad rune list leaves the ignored uids and the range unread, so out is complete only when
    // the result is true.
    reader.RecordList("a", out._runeArchives, &RuneArchive::ReadJson) && reader.IntList("b", out._lottoIgnoreRuneArchives) &&
        reader.Int("c", out._lottoRange);
    return reader.Ok();
}

}  // namespace Core::Archive
