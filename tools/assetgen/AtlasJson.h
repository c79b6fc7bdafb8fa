#pragma once
// The frame description written beside an atlas page, in the common sprite-sheet layout
// ({"frames": {...}, "meta": {...}}) plus a "border" object on 9-sliced frames. See
// tools/README.md for the fields.

#include <string>

#include "tools/assetgen/AtlasPacker.h"
#include "tools/assetgen/SpriteRecipe.h"

namespace assetgen {

class AtlasJson {
public:
    // The JSON text for `manifest`'s sprites placed by `layout`; frames keep manifest order.
    static std::string Build(const AtlasManifest& manifest, const AtlasPacker::Layout& layout);
};

}  // namespace assetgen
