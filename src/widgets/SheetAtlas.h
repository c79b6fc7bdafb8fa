#pragma once
// Modules::SheetAtlas::SheetAtlas: an atlas asset as a plain record — its page texture, the
// frame description text (atlasData, JSON) and its pictures — built over an engine SpriteAtlas.
// A data holder that the game does not read at run time (AtlasImage carries it for layouts).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetResult.h"
#include "engine/ui/SpriteAtlas.h"

namespace Modules::SheetAtlas {

class SheetAtlas {
public:
    engine::TexturePtr texture;
    std::string atlasData;
    std::vector<engine::SpritePtr> spriteList;

    const std::vector<engine::SpritePtr>& SpriteList() const { return spriteList; }

    // The atlas at `assetPath` (through engine::SpriteCache) with its JSON text.
    static engine::AssetResult<std::shared_ptr<SheetAtlas>> Load(std::string_view assetPath);
};

}  // namespace Modules::SheetAtlas
