#pragma once
// SpriteCache: the loaded sprite atlases of the program, by asset path, so every image naming
// "Sprites/UISkinAltas/ButtonBlue" shares one texture. An atlas is loaded on first request and
// kept until Clear (there are few atlases and the screens reuse them). A failed load is
// remembered too: its error is logged once (by the first GetAtlas / GetSprite) and the file is
// not looked for again until Clear.
//
// Sprite references in templates and data are "<atlas path>/<frame name>": the part after the
// last '/' is the frame, the rest the atlas path.

#include <string>
#include <string_view>

#include "engine/ui/SpriteAtlas.h"

namespace engine {

class SpriteCache {
public:
    // The atlas at `assetPath`, loading it on first use; null (error logged) when it cannot load.
    static SpriteAtlasPtr GetAtlas(std::string_view assetPath);
    // The atlas and its error message (nothing logged).
    static AssetResult<SpriteAtlasPtr> TryGetAtlas(std::string_view assetPath);
    // Resolves "<atlas path>/<frame name>"; null (error logged) when the atlas or frame is missing.
    static SpritePtr GetSprite(std::string_view spritePath);
    static SpritePtr GetSprite(std::string_view atlasPath, std::string_view frameName);
    // Makes `atlas` answer for `assetPath` (in-memory atlases, tests).
    static void Put(std::string assetPath, SpriteAtlasPtr atlas);
    // Forgets every atlas and every failed load (sprites in use stay valid).
    static void Clear();
};

}  // namespace engine
