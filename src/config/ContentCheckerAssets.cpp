// Content checks of the asset names that rows give: a name with nothing behind it loads nothing
// in the game, which leaves a battle without its monster or a rune without its face.

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>

#include "config/ContentCheckerContext.h"
#include "engine/assets/JsonText.h"

namespace ConfigData {
namespace {

// The names listed by one manifest ("sprites" of an atlas, "sounds" of the sound bank, each
// {"name": …}), keyed by `keyOf(entry)`; none when the manifest cannot be read (reported).
template <class KeyOf>
std::optional<std::set<std::string>> ManifestNames(ContentCheckContext& context, const std::string& relative,
                                                   const char* list, KeyOf keyOf) {
    const std::filesystem::path file = *context.assetFolder / relative;
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    engine::JsonParseFailure failure;
    const std::optional<nlohmann::json> manifest = in ? engine::ParseJsonText(text, failure) : std::nullopt;
    const auto entries = manifest && manifest->is_object() ? manifest->find(list) : nlohmann::json::const_iterator();
    if (!manifest || !manifest->is_object() || entries == manifest->end() || !entries->is_array()) {
        context.errors.push_back(ContentError{relative, 0, std::nullopt, "",
                                              "manifest cannot be read" +
                                                  (failure.message.empty() ? std::string() : ": " + failure.message)});
        return std::nullopt;
    }
    std::set<std::string> names;
    for (const nlohmann::json& entry : *entries) {
        if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) names.insert(keyOf(entry));
    }
    return names;
}

std::string NameOf(const nlohmann::json& entry) { return entry["name"].get<std::string>(); }

template <class Table, class Name>
void CheckSprites(ContentCheckContext& context, const Table& table, const std::string& atlas, std::string_view field,
                  Name name) {
    const std::optional<std::set<std::string>> sprites =
        ManifestNames(context, "Sprites/" + atlas + ".atlas.json", "sprites", NameOf);
    if (!sprites) return;
    for (const auto& row : table.DataList()) {
        const std::string& sprite = name(row);
        if (!sprite.empty() && !sprites->contains(sprite)) {
            context.RowError(table, row, field, "sprite \"" + sprite + "\" does not exist in " + atlas);
        }
    }
}

template <class Table>
void CheckTemplates(ContentCheckContext& context, const Table& table, const std::string& folder) {
    std::error_code ignored;
    for (const auto& row : table.DataList()) {
        if (row.prefabName().empty()) continue;  // reported by the table's own checks
        const std::string relative = folder + "/" + row.prefabName() + ".json";
        if (!std::filesystem::is_regular_file(*context.assetFolder / relative, ignored)) {
            context.RowError(table, row, "m_prefabName", "template " + relative + " does not exist");
        }
    }
}

}  // namespace

void CheckAssetNames(ContentCheckContext& context) {
    if (!context.assetFolder) return;
    const ContentTables& t = context.tables;
    CheckTemplates(context, *t.monster, "Prefabs/Monster");
    CheckTemplates(context, *t.role, "Prefabs/Role");
    CheckSprites(context, *t.rune, "RuneIconAltas", "m_icon", [](const Conf_Rune_Struct& row) { return row.icon(); });
    CheckSprites(context, *t.item, "PropsIconAltas", "m_icon", [](const Conf_Item_Struct& row) { return row.icon(); });
    CheckSprites(context, *t.openingComic, "OpeningComicAltas", "m_resName",
                 [](const Conf_OpeningComic_Struct& row) { return row.resName(); });

    // The sound bank names each clip by its type folder and name, as the game asks for it.
    const std::optional<std::set<std::string>> sounds =
        ManifestNames(context, "Audio/sounds.json", "sounds", [](const nlohmann::json& entry) {
            const std::string type = entry.contains("type") && entry["type"].is_string() ? entry["type"].get<std::string>() : "";
            return type + "/" + entry["name"].get<std::string>();
        });
    if (!sounds) return;
    for (const Conf_MusicDetail_Struct& row : t.musicDetail->DataList()) {
        if (row.sourceName().empty()) continue;  // reported by CheckMusic
        const std::string clip = std::string(EnumName(row.musicType())) + "/" + row.sourceName();
        if (!sounds->contains(clip)) {
            context.RowError(*t.musicDetail, row, "m_sourceName", "sound Audio/" + clip + " does not exist in the sound bank");
        }
    }
}

}  // namespace ConfigData
