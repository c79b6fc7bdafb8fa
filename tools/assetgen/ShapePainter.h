#pragma once
// Paints one procedural shape layer into a sprite picture. Hard edges are supersampled 4 × 4
// where the edge crosses a pixel (pixels wholly inside or outside take one sample), so outlines
// stay crisp and antialiased; soft modes (shadows, inner shades) use the distance field's
// Gaussian edge profile directly.

#include "tools/assetgen/Image.h"
#include "tools/assetgen/SpriteRecipe.h"

namespace assetgen {

class ShapePainter {
public:
    static void Paint(Image& canvas, const ShapeLayer& layer, float opacity, BlendMode blend);
};

}  // namespace assetgen
