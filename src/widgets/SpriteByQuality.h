#pragma once
// View::SpriteByQuality: five pictures, one per quality tier (the frames and backgrounds of
// runes and items). An asset — a JSON file naming the sprites:
//   {"_white": "Sprites/UISkinAltas/QualityWhite", "_green": "...", "_bule": "...",
//    "_purple": "...", "_orange": "..."}
// Loaded by the views that show qualities; the sprites come from SpriteCache.

#include <memory>
#include <string_view>

#include "config/ConfigData/Conf_Qualitytype.h"
#include "engine/assets/AssetResult.h"
#include "engine/ui/Sprite.h"

namespace View {

class SpriteByQuality {
public:
    engine::SpritePtr _white;
    engine::SpritePtr _green;
    engine::SpritePtr _bule;
    engine::SpritePtr _purple;
    engine::SpritePtr _orange;

    // The picture for `qualityType`; throws std::out_of_range naming "qualityType" for a value
    // outside the enumeration.
    const engine::SpritePtr& operator[](ConfigData::Conf_Qualitytype_Enum qualityType) const;

    // Loads the asset at `assetPath`; errors name the path and the field (an unknown sprite too).
    static engine::AssetResult<std::shared_ptr<SpriteByQuality>> Load(std::string_view assetPath);
};

}  // namespace View
