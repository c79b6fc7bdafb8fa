/*
 * Loads a table of five sprites from a JSON asset and picks one by quality value. Load resolves
 * each named sprite through SpriteCache and stops at the first bad field, returning an error
 * without a table.
 */
#include "widgets/SpriteByQuality.h"

#include <array>
#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/ui/SpriteCache.h"

namespace View {

const engine::SpritePtr& SpriteByQuality::operator[](ConfigData::Conf_Qualitytype_Enum qualityType) const {
    using Q = ConfigData::Conf_Qualitytype_Enum;
    switch (qualityType) {
        case Q::QUALITY_WHITE: return _white;
        case Q::QUALITY_GREEN: return _green;
        case Q::QUALITY_BULE: return _bule;
        case Q::QUALITY_PURPLE: return _purple;
        case Q::QUALITY_ORANGE: return _orange;
    }
    // Reached only by a value that matches no case, such as an integer cast to the enumeration.
    throw std::out_of_range("qualityType");
}

engine::AssetResult<std::shared_ptr<SpriteByQuality>> SpriteByQuality::Load(std::string_view assetPath) {
    engine::AssetResult<std::shared_ptr<SpriteByQuality>> result;
    engine::AssetResult<nlohmann::json> doc = engine::Assets::LoadJson(assetPath);
    if (!doc.ok()) {
        result.error = doc.error;
        return result;
    }
    auto table = std::make_shared<SpriteByQuality>();
    // Pairs each JSON key with the member it fills, so one loop checks and reports all five alike.
    // The pointers refer into the object held by table, which outlives the loop.
    const std::array<std::pair<const char*, engine::SpritePtr*>, 5> fields{{
        {"_white", &table->_white},
        {"_green", &table->_green},
        {"_bule", &table->_bule},
        {"_purple", &table->_purple},
        {"_orange", &table->_orange},
    }};
    const std::string where(assetPath);
    if (!doc.value.is_object()) {
        result.error = where + ": expected a JSON object";
        return result;
    }
    for (const auto& [field, slot] : fields) {
        auto found = doc.value.find(field);
        if (found == doc.value.end() || !found->is_string()) {
            result.error = where + " field " + field + ": expected a sprite path \"<atlas path>/<frame>\"";
            return result;
        }
        const std::string path = found->get<std::string>();
        // The last slash separates the frame, because the atlas path may contain slashes itself:
        // "Sprites/UISkinAltas/QualityWhite" gives "Sprites/UISkinAltas" and "QualityWhite".
        const auto slash = path.rfind('/');
        // Refuses a path with no slash, with nothing before it ("/White") or with nothing after it
        // ("Sprites/").
        if (slash == std::string::npos || slash == 0 || slash + 1 == path.size()) {
            result.error = where + " field " + field + ": '" + path + "' is not \"<atlas path>/<frame>\"";
            return result;
        }
        engine::AssetResult<engine::SpriteAtlasPtr> atlas = engine::SpriteCache::TryGetAtlas(path.substr(0, slash));
        if (!atlas.ok()) {
            result.error = where + " field " + field + ": " + atlas.error;
            return result;
        }
        *slot = atlas.value->GetSprite(path.substr(slash + 1));
        if (!*slot) {
            result.error = where + " field " + field + ": no frame '" + path.substr(slash + 1) + "' in " + path.substr(0, slash);
            return result;
        }
    }
    // Set only once all five slots hold a sprite, so a caller does not receive a partly filled
    // table.
    result.value = std::move(table);
    return result;
}

}  // namespace View
