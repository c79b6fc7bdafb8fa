#pragma once
// Modules::SheetAtlas::AtlasImage: marks an Image as showing pictures of a sheet atlas (layout
// data: the atlas, a list of pictures, the sprite name to use). When it becomes active it fetches
// the Image on its node and logs "缺少Image组件!" when there is none; it does nothing else while
// the game runs.
//
// Template properties: "sheetAtlas" atlas path (its pictures become `sprites`), "useSpriteName"
// string.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Weak.h"
#include "engine/scene/Node.h"
#include "engine/scene/PropertyReader.h"
#include "engine/ui/Image.h"
#include "widgets/SheetAtlas.h"

namespace Modules::SheetAtlas {

class AtlasImage : public engine::Component {
public:
    std::shared_ptr<SheetAtlas> sheetAtlas;
    std::vector<engine::SpritePtr> sprites;
    std::string useSpriteName;

    // The Image on this node, looked up when first needed (null when there is none).
    engine::Image* Image();

    void ReadProperties(engine::PropertyReader& reader);

protected:
    void OnEnable() override;

private:
    engine::Weak<engine::Image> _image;
};

}  // namespace Modules::SheetAtlas
