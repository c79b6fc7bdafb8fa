#pragma once
// Puts rendered sprites onto the atlas page the packer laid out: copies each frame, extrudes its
// edge pixels outward, and bleeds colour into fully transparent pixels next to visible ones so
// that filtering at the edge of a sprite (or of an emoji inside it) never pulls in black.

#include <vector>

#include "tools/assetgen/AtlasPacker.h"
#include "tools/assetgen/Image.h"
#include "tools/assetgen/PngFile.h"

namespace assetgen {

class AtlasComposer {
public:
    // `sprites[i]` goes to `layout.placements[i]`.
    static Rgba8Picture Compose(const AtlasPacker::Layout& layout, const std::vector<Image>& sprites, int extrude);
};

}  // namespace assetgen
