/*
 * Describes each placed sprite as a JSON frame keyed by its name, adds page-wide metadata and
 * returns the text without writing it. Sprite i is paired with placement i, so the layout must
 * come from this manifest's sprites in the same order.
 */
#include "tools/assetgen/AtlasJson.h"

#include <nlohmann/json.hpp>

namespace assetgen {

std::string AtlasJson::Build(const AtlasManifest& manifest, const AtlasPacker::Layout& layout) {
    using Json = nlohmann::ordered_json;
    Json frames = Json::object();
    for (size_t i = 0; i < manifest.sprites.size(); ++i) {
        const SpriteRecipe& sprite = manifest.sprites[i];
        const AtlasPacker::Placement& p = layout.placements[i];
        // The packer neither turns nor crops a sprite, so both flags are constant and the source
        // size equals the frame size. x and y point at the frame itself, inside its extrusion.
        Json frame = {
            {"frame", {{"x", p.x}, {"y", p.y}, {"w", p.width}, {"h", p.height}}},
            {"rotated", false},
            {"trimmed", false},
            {"spriteSourceSize", {{"x", 0}, {"y", 0}, {"w", p.width}, {"h", p.height}}},
            {"sourceSize", {{"w", p.width}, {"h", p.height}}},
        };
        if (sprite.border) {
            frame["border"] = {{"l", sprite.border->left},
                               {"t", sprite.border->top},
                               {"r", sprite.border->right},
                               {"b", sprite.border->bottom}};
        }
        frames[sprite.name] = std::move(frame);
    }
    Json doc = {
        {"frames", std::move(frames)},
        {"meta",
         {{"app", "runereel-atlas"},
          {"version", "1"},
          {"image", manifest.name + ".png"},
          {"format", "RGBA8888"},
          {"size", {{"w", layout.width}, {"h", layout.height}}},
          {"scale", 1},
          {"smartupdate", ""}}},
    };
    return doc.dump(1, '\t') + "\n";
}

}  // namespace assetgen
