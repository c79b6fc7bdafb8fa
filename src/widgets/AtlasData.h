#pragma once
// Modules::SheetAtlas::AtlasData: the model of an atlas's frame description, the layout common
// sprite-sheet packers write ({"frames": {...}, "meta": {...}}). A data holder: the game reads
// its sprites through engine::SpriteAtlas; this model is for tools and checks that need the raw
// fields. Frames keep their JSON order.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Modules::SheetAtlas {

class AtlasData {
public:
    struct ItemData {
        std::map<std::string, float> frame;
        bool rotated = false;
        bool trimmed = false;
        std::map<std::string, float> spriteSourceSize;
        std::map<std::string, float> sourceSize;
    };
    struct AtlasMeta {
        std::string app;
        std::string version;
        std::string image;
        std::string format;
        std::map<std::string, float> size;
        float scale = 1;
        std::string smartupdate;
    };

    // Frame name → item, in document order.
    std::vector<std::pair<std::string, ItemData>> frames;
    AtlasMeta meta;

    // The item named `name`, or null.
    const ItemData* Frame(const std::string& name) const;

    // Parses the JSON text; false with a message naming the field on malformed data.
    static bool Parse(const std::string& jsonText, AtlasData& out, std::string& error);
};

}  // namespace Modules::SheetAtlas
