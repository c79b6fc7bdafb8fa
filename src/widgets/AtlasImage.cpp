/*
 * Keeps the atlas data that belongs to an Image and checks that the Image is there.
 */
#include "widgets/AtlasImage.h"

#include "framework/common/Logger.h"

namespace Modules::SheetAtlas {

engine::Image* AtlasImage::Image() {
    // The weak reference is looked up again whenever it is empty, including after a failed search.
    if (!_image) _image = GetComponent<engine::Image>();
    return _image.Get();
}

void AtlasImage::OnEnable() {
    if (!Image()) Logger::Error("缺少Image组件!");
}

void AtlasImage::ReadProperties(engine::PropertyReader& reader) {
    std::string path;
    if (reader.Read("sheetAtlas", path)) {
        engine::AssetResult<std::shared_ptr<SheetAtlas>> loaded = SheetAtlas::Load(path);
        if (loaded.ok()) {
            sheetAtlas = loaded.value;
            sprites = sheetAtlas->SpriteList();
        } else {
            // A failed load is logged and leaves the previous atlas and pictures in place.
            Logger::Error(loaded.error);
        }
    }
    reader.Read("useSpriteName", useSpriteName);
}

}  // namespace Modules::SheetAtlas
