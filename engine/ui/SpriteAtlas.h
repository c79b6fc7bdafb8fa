#pragma once
// SpriteAtlas: the sprites of one atlas page — a PNG image and a JSON description of its frames,
// as the asset generator writes them ("Sprites/RuneIconAltas.json" + "Sprites/RuneIconAltas.png"):
//
//   {"frames": {"rune_apple": {"frame": {"x": 4, "y": 4, "w": 128, "h": 128}, "rotated": false,
//                              "trimmed": false, "spriteSourceSize": {...}, "sourceSize": {...},
//                              "border": {"l": 12, "t": 12, "r": 12, "b": 12}}, ...},
//    "meta": {"image": "RuneIconAltas.png", "size": {"w": 512, "h": 512}, "scale": 1, ...}}
//
// "border" (optional) is the 9-slice border in pixels. Sprites() lists the frames by name.
// Rotated frames are refused (the generator never writes them). The page image is found beside the JSON,
// by meta.image, and decoded through ImageDecoder.
//
// ---- Loading ---------------------------------------------------------------------------------
// Load reads the atlas at an asset path (without extension, as ResourcesPath names them); errors
// name the path and the frame. FromJson builds one over an already decoded texture (tests,
// in-memory atlases). SpriteCache (SpriteCache.h) keeps loaded atlases by path.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetResult.h"
#include "engine/ui/Sprite.h"

namespace engine {

class SpriteAtlas {
public:
    // The atlas at `assetPath` ("Sprites/RuneIconAltas"): JSON via Assets, page via ImageDecoder.
    static AssetResult<std::shared_ptr<SpriteAtlas>> Load(std::string_view assetPath);
    // An atlas over `texture` from the frames document `doc`; `name` is used in errors.
    static AssetResult<std::shared_ptr<SpriteAtlas>> FromJson(const nlohmann::json& doc, TexturePtr texture,
                                                              std::string_view name);

    const std::string& Name() const { return _name; }
    const TexturePtr& GetTexture() const { return _texture; }

    // The sprite with that frame name, or null.
    SpritePtr GetSprite(std::string_view name) const;
    // Every sprite, by frame name.
    const std::vector<SpritePtr>& Sprites() const { return _sprites; }
    int SpriteCount() const { return static_cast<int>(_sprites.size()); }

private:
    std::string _name;
    TexturePtr _texture;
    std::vector<SpritePtr> _sprites;
};

using SpriteAtlasPtr = std::shared_ptr<SpriteAtlas>;

}  // namespace engine
