/*
 * Fetches the sprites for runes and items. Icons come by name from an atlas through SpriteCache,
 * while quality pictures take two steps: LoadQuality gets a table, then ByQuality picks from it. A
 * failed load gives a null table, which ByQuality accepts, so callers can pass the result on
 * unchecked.
 */
#include "screens/runedetails/DialogArt.h"

#include <stdexcept>

#include "config/ConfRuneTypeDataCache.h"
#include "config/ResourcesPath.h"
#include "core/battle/props/BaseProps.h"
#include "core/rune/BaseRune.h"
#include "engine/ui/SpriteCache.h"
#include "framework/common/Logger.h"

namespace DialogArt {

std::shared_ptr<View::SpriteByQuality> LoadQuality(std::string_view assetPath) {
    auto loaded = View::SpriteByQuality::Load(assetPath);
    if (!loaded.ok()) {
        Logger::Error(loaded.error);
        return nullptr;
    }
    return loaded.value;
}

engine::SpritePtr ByQuality(const std::shared_ptr<View::SpriteByQuality>& table, ConfigData::Conf_Qualitytype_Enum quality) {
    if (!table) return nullptr;
    // The table reports a quality it lacks by throwing; caught here, a bad value costs one picture
    // and the caller goes on filling its other widgets.
    try {
        return (*table)[quality];
    } catch (const std::out_of_range&) {
        Logger::Error("品质不存在: " + std::to_string(static_cast<int>(quality)));
        return nullptr;
    }
}

engine::SpritePtr RuneIcon(const BaseRune& rune) { return engine::SpriteCache::GetSprite(ResourcesPath::RuneIconAltasPath, rune.IconName()); }

engine::SpritePtr RuneTypeIcon(const BaseRune& rune) {
    return engine::SpriteCache::GetSprite(ResourcesPath::RuneAttributeIconAltasPath, ConfRuneTypeDataCache::GetSpriteName(rune.RuneType()));
}

engine::SpritePtr PropsIcon(const BaseProps& props) { return engine::SpriteCache::GetSprite(BaseProps::IconAtlasPath(), props.IconName()); }

}  // namespace DialogArt
