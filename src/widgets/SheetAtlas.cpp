/*
 * Builds a plain record from one asset path used twice: through SpriteCache for the texture and
 * sprites, then as raw text for the description. The record is created only after both loads
 * succeed, so a failure returns the error of the step that failed and no sheet.
 */
#include "widgets/SheetAtlas.h"

#include "engine/assets/Assets.h"
#include "engine/ui/SpriteCache.h"

namespace Modules::SheetAtlas {

engine::AssetResult<std::shared_ptr<SheetAtlas>> SheetAtlas::Load(std::string_view assetPath) {
    engine::AssetResult<std::shared_ptr<SheetAtlas>> result;
    engine::AssetResult<engine::SpriteAtlasPtr> atlas = engine::SpriteCache::TryGetAtlas(assetPath);
    if (!atlas.ok()) {
        result.error = atlas.error;
        return result;
    }
    engine::AssetResult<std::string> text = engine::Assets::LoadText(assetPath);
    if (!text.ok()) {
        result.error = text.error;
        return result;
    }
    auto sheet = std::make_shared<SheetAtlas>();
    sheet->texture = atlas.value->GetTexture();
    sheet->atlasData = std::move(text.value);
    sheet->spriteList = atlas.value->Sprites();
    result.value = std::move(sheet);
    return result;
}

}  // namespace Modules::SheetAtlas
