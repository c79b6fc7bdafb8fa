#pragma once
// Places sprite rectangles on an atlas page with a skyline (bottom-left) packer. Every frame is
// surrounded by `extrude` pixels of its own edge colours and then `padding` transparent pixels,
// so bilinear sampling of a scaled or sliced sprite never reads a neighbour. The result depends
// only on the input sizes and names: same input, same layout.

#include <string>
#include <vector>

#include "tools/assetgen/Result.h"

namespace assetgen {

class AtlasPacker {
public:
    struct Item {
        std::string name;
        int width = 0, height = 0;
    };
    struct Placement {
        // Position of the frame itself (extrusion lies outside it).
        int x = 0, y = 0;
        int width = 0, height = 0;
    };
    struct Layout {
        int width = 0, height = 0;
        // One per input item, in input order.
        std::vector<Placement> placements;
    };

    // The page may not grow past this on either side (the common mobile texture limit).
    static constexpr int kMaxSide = 4096;

    static Result<Layout> Pack(const std::vector<Item>& items, int padding, int extrude);
};

}  // namespace assetgen
